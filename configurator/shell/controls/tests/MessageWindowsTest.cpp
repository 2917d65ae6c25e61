/*
 * Checks the message window TShowMesF and the cancel window TCancelF, which can both close
 * themselves by a timer. Ticks are given by calling Timer1Timer directly, so they can be counted
 * without waiting; only the modal test lets the real timer run. FormFixture supplies a new form
 * for each test, so no count or text carries over.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include "configurator/shell/controls/CancelF.h"
#include "configurator/shell/controls/ShowMesF.h"
#include "configurator/shell/controls/tests/FormFixture.h"

namespace shell {
namespace {

using ShowMesFTest = testing::FormFixture<TShowMesF>;

TEST_F(ShowMesFTest, SelfClosingMessageClosesAtTicsPlusOne) {
  form->ShowPgmMessage("Übertragung läuft", 0, 25, false);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->OKBtn->isVisible());
  EXPECT_TRUE(form->Timer1->isActive());
  EXPECT_EQ(form->Timer1->interval(), 100);
  expectSound(form.get());
  // The count has to exceed the 25 tics given. At 100 ms a tick the window would close after about
  // 2.6 seconds.
  for (int tick = 1; tick <= 25; ++tick) form->Timer1Timer();
  EXPECT_TRUE(form->isVisible());
  form->Timer1Timer();  // tick 26
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Timer1->isActive());
}

TEST_F(ShowMesFTest, OkButtonAndTheCountOfAReplacedMessage) {
  struct Case {
    int mode, tics;
    bool ok;
  };
  // The button is missing only for mode 0 with tics above 0, the one case that closes by itself.
  for (Case c : {Case{0, 0, true}, Case{0, 20, false}, Case{1, 20, true}, Case{1, 0, true}}) {
    form->ShowPgmMessage("x", c.mode, c.tics, false);
    EXPECT_EQ(form->OKBtn->isVisible(), c.ok) << c.mode << " " << c.tics;
  }
  form->ShowPgmMessage("erste", 0, 5, false);
  for (int i = 0; i < 4; ++i) form->Timer1Timer();
  form->ShowPgmMessage("zweite", 0, 5, false);  // counts anew
  // With the four ticks of the first message these make nine, so the window would be closed by now
  // if the count had gone on.
  for (int i = 0; i < 5; ++i) form->Timer1Timer();
  EXPECT_TRUE(form->isVisible());
  form->ShowPgmMessage("dritte", 0, 0, false);  // waits for OK, whatever was counting
  EXPECT_FALSE(form->Timer1->isActive());
  EXPECT_TRUE(form->isVisible());
  form->OKBtn->click();
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(form->Answer, 1);
}

TEST_F(ShowMesFTest, MessagesGoToTheSinkOnlyWhenAsked) {
  std::vector<QString> list;
  form->ShowPgmMessage("ohne Liste", 1, 0, true);  // no sink: nothing happens
  form->messageSink = [&](const QString& entry) { list.push_back(entry); };
  form->ShowPgmMessage("nicht in der Liste", 1, 0, false);
  form->ShowPgmMessage("Kompilieren fertig", 1, 0, true);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0].endsWith(" >Kompilieren fertig")) << list[0].toStdString();
  // The date and time take 19 characters and are followed by " >" and the text.
  EXPECT_TRUE(QDateTime::fromString(list[0].left(19), "dd.MM.yyyy hh:mm:ss").isValid());
}

TEST_F(ShowMesFTest, ModalMessage) {
  QElapsedTimer clock;
  clock.start();
  // Here 0 tics does not mean waiting for OK, as it does in ShowPgmMessage: tick 1 already exceeds
  // 0. The bound of 90 leaves some room below the interval of 100 ms.
  EXPECT_FALSE(form->ShowPgmModal("Kurz", 0));  // closes on the first tick
  EXPECT_GE(clock.elapsed(), 90);
  EXPECT_FALSE(form->isVisible());

  // Queued before the blocking call so that it runs inside the modal loop. The result is true
  // because OK was pressed before the 50 tics ran out.
  QTimer::singleShot(0, form.get(), [this] {
    EXPECT_TRUE(form->OKBtn->isVisible());
    form->OKBtn->click();
  });
  EXPECT_TRUE(form->ShowPgmModal("Bitte bestätigen", 50));
}

using CancelFTest = testing::FormFixture<TCancelF>;

// Records CancelState when the window is hidden.
class HideProbe : public QObject {
 public:
  explicit HideProbe(TCancelF* f) : form(f) { f->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) stateAtHide = form->CancelState;
    // The event is only watched; returning true would keep it from the form.
    return false;
  }
  TCancelF* form;
  bool stateAtHide = false;
};

TEST_F(CancelFTest, AbbruchSetsCancelStateBeforeTheWindowCloses) {
  form->Text = "Bitte Taste am Gerät drücken";
  form->CancelState = true;  // reset by the showing
  form->show();
  EXPECT_FALSE(form->CancelState);
  EXPECT_EQ(form->TextLb->text(), form->Text);
  expectSound(form.get());
  // After the click it can no longer be seen which came first, the flag or the closing, so the
  // probe notes the flag at the moment of hiding.
  HideProbe probe(form.get());
  std::vector<std::pair<int, int>> sent;
  QObject::connect(form.get(), &TCancelF::CancelNotice, [&](int w, int l) { sent.emplace_back(w, l); });
  form->CancelBt->click();
  EXPECT_TRUE(probe.stateAtHide);
  EXPECT_TRUE(form->Canceled);
  EXPECT_FALSE(form->isVisible());
  EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{10, 0}}));
}

TEST_F(CancelFTest, NewTextCountDownAndCaption) {
  form->Text = "Warte auf Gerät";
  form->show();
  form->Text = "Gerät gefunden";
  form->ShowNewText();
  EXPECT_EQ(form->TextLb->text(), "Gerät gefunden");
  form->setWindowTitle("Anlernen");
  // The ticks count 2, 1, 0, and the third one closes the window.
  form->CountDown = 3;
  form->StartTimer();
  EXPECT_EQ(form->Timer1->interval(), 1000);
  form->Timer1Timer();
  EXPECT_EQ(form->TextLb->text(), "2");
  form->Timer1Timer();
  EXPECT_TRUE(form->isVisible());
  form->Timer1Timer();
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(form->Timer1->isActive());
  // Closing puts the caption back, so "Anlernen" holds for one showing only. Running out of time
  // does not count as a cancel.
  EXPECT_EQ(form->windowTitle(), "Meldung");
  EXPECT_FALSE(form->CancelState);

  form->show();
  form->CountDown = 0;  // no count: ends on the first tick
  form->Timer1Timer();
  EXPECT_FALSE(form->isVisible());
}

}  // namespace
}  // namespace shell

/*
 * Drives the input dialog TEingabeF in two ways. The modal tests go through ask, which queues the
 * user's actions and then blocks in ShowInputDialog until the dialog closes. The other tests set
 * InpArt and its companion fields themselves, call Init and then show, and read InpWert or InpStr
 * after OKBtnClick. The numbers passed to ShowInputDialog are not the InpArt values: 1 arrives as
 * 11, 2 as 31 and 12 as 42.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "configurator/shell/controls/EingabeF.h"
#include "configurator/shell/controls/InputDialog.h"
#include "configurator/shell/controls/tests/FormFixture.h"
#include "platform/qt/testing/RecordingBeeper.h"

namespace shell {
namespace {

class EingabeFTest : public testing::FormFixture<TEingabeF> {
 protected:
  // Runs act while the dialog is shown modally by ShowInputDialog.
  bool ask(int kind, int maxLength, QString& text, std::function<void()> act) {
    // The timer has to be queued before ShowInputDialog blocks, so that it fires inside the modal
    // loop. OK is pressed only when act left the dialog open; without that press the call would
    // not return.
    QTimer::singleShot(0, form.get(), [this, act] {
      EXPECT_TRUE(form->isVisible());
      act();
      if (form->isVisible()) form->OKBtnClick();
    });
    return ShowInputDialog(*form, "Neues Projekt", "Projektname:", text, kind, maxLength);
  }
  platform::qt::harness::RecordingBeeper beeper;
};

TEST_F(EingabeFTest, KindOneCutsAtThirtyTwoWhateverLengthIsPassed) {
  QString text;
  // Forty characters lie between the limit of 32 and the passed length of 64, so a cut at 32 shows
  // that the 64 is not what counts.
  const QString forty(40, 'a');
  bool ok = ask(1, 64, text, [&] {
    EXPECT_EQ(form->InpArt, 11);
    expectSound(form.get());
    QTest::keyClicks(form->EingFeld, forty);
    EXPECT_EQ(form->EingFeld->text(), forty.left(32));
    EXPECT_EQ(form->StatusBar->currentMessage(), QString::fromUtf8("Ungültiges Zeichen eingegeben"));
  });
  EXPECT_TRUE(ok);
  EXPECT_EQ(text, forty.left(32));
}

TEST_F(EingabeFTest, KindThirtyOneNamesObjectNamesInItsStatusLine) {
  QString text = "Licht";
  ask(2, 64, text, [&] {
    EXPECT_EQ(form->InpArt, 31);
    EXPECT_EQ(form->EingFeld->selectedText(), "Licht");
    // The start text is shown selected and the first key would replace it. Moving to the end
    // without marking makes the keys append instead.
    form->EingFeld->end(false);
    QTest::keyClicks(form->EingFeld, "-");
    EXPECT_EQ(form->EingFeld->text(), "Licht");
    EXPECT_EQ(form->StatusBar->currentMessage(), QString::fromUtf8("Ungültiges Zeichen für Objektname"));
    QTest::keyClicks(form->EingFeld, "1");
    // The next accepted character clears the notice of the refused one.
    EXPECT_EQ(form->StatusBar->currentMessage(), "");
  });
  EXPECT_EQ(text, "Licht1");
  EXPECT_EQ(beeper.beeps, std::vector<platform::qt::Beep>{platform::qt::Beep::Error});
}

TEST_F(EingabeFTest, StartTextPassesTheRuleBeforeAnythingIsTyped) {
  QString text = "1Licht";
  ask(12, 32, text, [&] {
    EXPECT_EQ(form->InpArt, 42);
    EXPECT_EQ(form->EingFeld->text(), "Licht");
  });
  EXPECT_EQ(text, "Licht");
}

TEST_F(EingabeFTest, ResultLosesTrailingBlanksOnlyAndCancelEmptiesIt) {
  QString text;
  ask(88, 20, text, [&] {
    EXPECT_EQ(form->InpArt, 0);
    // Blanks in front and between the digits survive; those at the end are gone in the result.
    QTest::keyClicks(form->EingFeld, "  12 34  \t");
  });
  EXPECT_EQ(text, "  12 34");

  text = "Alt";
  bool ok = ask(3, 64, text, [&] {
    QTest::keyClicks(form->EingFeld, "Neu");
    form->CancelBtnClick();
  });
  EXPECT_FALSE(ok);
  // Cancel gives back neither the old "Alt" nor the typed "Neu", so a caller that needs its old
  // text must keep a copy.
  EXPECT_EQ(text, "");
  EXPECT_EQ(form->InpArt, 0);
}

TEST_F(EingabeFTest, DialogIsPlacedAThirdOfItsSizeLeftAndAboveTheMouse) {
  QCursor::setPos(600, 500);
  form->resize(300, 210);
  QString text;
  QPoint at;
  ask(0, 32, text, [&] { at = form->pos(); });
  EXPECT_EQ(at, QPoint(600 - 300 / 3, 500 - 210 / 3));
}

TEST_F(EingabeFTest, ListChoiceWithoutSelectionGivesMinusOne) {
  form->UsrInpLBox->addItems({"Raster 5", "Raster 10"});
  form->InpArt = 90;
  form->InpAnz = 64;
  // 7 is no row of this list, so the -1 below must have been written by OK.
  form->InpWert = 7;
  form->Init();
  form->show();
  EXPECT_TRUE(form->UsrInpLBox->isVisible());
  EXPECT_FALSE(form->EingFeld->isVisible());
  EXPECT_FALSE(form->BezLb->isVisible());
  form->OKBtnClick();
  EXPECT_EQ(form->InpWert, -1);
  EXPECT_EQ(form->result(), QDialog::Accepted);

  form->show();
  std::vector<std::pair<int, int>> sent;
  QObject::connect(form.get(), &TEingabeF::EingabeOK, [&](int w, int l) { sent.emplace_back(w, l); });
  ASSERT_TRUE(platform::qt::harness::clickItem(form->UsrInpLBox, "Raster 10"));
  // Return stores the row and sends the notice (10, 0), but the dialog stays open; the double
  // click below closes it.
  QTest::keyClick(form->UsrInpLBox, Qt::Key_Return);
  EXPECT_EQ(form->InpWert, 1);
  EXPECT_EQ(sent, (std::vector<std::pair<int, int>>{{10, 0}}));
  EXPECT_TRUE(form->isVisible());
  const QPoint first = form->UsrInpLBox->visualItemRect(form->UsrInpLBox->item(0)).center();
  QTest::mouseClick(form->UsrInpLBox->viewport(), Qt::LeftButton, {}, first);
  QTest::mouseDClick(form->UsrInpLBox->viewport(), Qt::LeftButton, {}, first);
  EXPECT_EQ(form->InpWert, 0);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(EingabeFTest, SpinEditTakesRangeStepAndStartValueAndIsLabelled) {
  form->InpArt = 90;  // a list question before hides the label
  form->show();
  form->CancelBtnClick();
  form->InpArt = 200;
  form->MinVal = 2;
  form->MaxVal = 40;
  form->Step = 2;
  form->InpWert = 8;
  form->InpBez = "Rastergröße:";
  form->Init();
  form->show();
  EXPECT_TRUE(form->ValueSE->isVisible());
  EXPECT_TRUE(form->BezLb->isVisible());
  EXPECT_EQ(form->BezLb->text(), "Rastergröße:");
  EXPECT_EQ(form->ValueSE->minimum(), 2);
  EXPECT_EQ(form->ValueSE->maximum(), 40);
  EXPECT_EQ(form->ValueSE->singleStep(), 2);
  expectSound(form.get());
  // One step up from the start value 8 with step 2 gives 10.
  QTest::keyClick(form->ValueSE, Qt::Key_Up);
  form->OKBtnClick();
  EXPECT_EQ(form->InpWert, 10);
}

TEST_F(EingabeFTest, KindsOneToNineKeepThePreviousRule) {
  form->InpArt = 31;
  form->Init();
  // InpArt 5 leaves mode 10 and the limit 32 in force from the Init before, so the 200 in InpAnz
  // has no effect.
  form->InpArt = 5;
  form->InpAnz = 200;
  form->Init();
  EXPECT_EQ(form->EingFeld->Mode(), 10);
  EXPECT_EQ(form->EingFeld->maxcnt(), 32);
  form->InpStr = "9ab";
  form->show();
  EXPECT_EQ(form->EingFeld->text(), "ab");
  form->OKBtnClick();
  EXPECT_EQ(form->InpStr, "ab");
  // Used directly, the dialog keeps its InpArt, whereas after ShowInputDialog it is 0.
  EXPECT_EQ(form->InpArt, 5);
}

}  // namespace
}  // namespace shell

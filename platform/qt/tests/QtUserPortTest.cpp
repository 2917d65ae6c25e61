/*
 * Runs QtUserPort and the close request against real modal boxes and event loops. A box blocks its
 * caller, so each test queues a timer before opening one; its callback then runs inside the box's
 * own loop, finds the active modal widget and clicks. The close request tests work the same way
 * with nested waits, where the order of the timers decides which loop is innermost when the
 * request arrives. Time limits far below the requested waits tell a wait that was ended from one
 * that ran out.
 */
#include "platform/qt/QtUserPort.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QTranslator>

#include "platform/qt/ProgramSetup.h"
#include "platform/qt/testing/WidgetTesting.h"

using namespace platform::qt;

namespace {

// What the modal box showed, and a click on one of its buttons.
struct Seen {
  QString title, text;
  QStringList buttons;
};

// Has to be called before the box opens, as the timer fires only once the box runs its event loop.
// seen is held by reference and must live until then; press is copied, because the caller's
// temporary is gone by that time.
void answerBox(Seen& seen, const QString& press) {
  QTimer::singleShot(0, [&seen, press] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    seen.title = modal->windowTitle();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) seen.text = box->text();
    QPushButton* target = nullptr;
    for (QPushButton* b : modal->findChildren<QPushButton*>()) {
      // All captions are collected before the click, which closes the box.
      seen.buttons << b->text();
      if (b->text() == press) target = b;
    }
    ASSERT_NE(target, nullptr) << press.toStdString();
    harness::mouseClick(target);
  });
}

TEST(QtUserPort, BoxesHaveGermanCaptionsAndButtonsAndGiveTheClickedAnswer) {
  harness::ensureApplication();
  QWidget window;
  window.show();
  QtUserPort port(&window);

  Seen seen;
  answerBox(seen, QStringLiteral("&Nein"));
  EXPECT_FALSE(port.askYesNo("Programm beenden?"));
  EXPECT_EQ(seen.title, QStringLiteral("Bestätigen"));
  EXPECT_EQ(seen.buttons, (QStringList{"&Ja", "&Nein"}));

  // answerBox appends to buttons, so the captions of the previous box have to go first.
  seen = {};
  answerBox(seen, QStringLiteral("Abbrechen"));
  EXPECT_EQ(port.askYesNoCancel("Speichern?"), platform::UserPort::Answer::Cancel);
  EXPECT_EQ(seen.buttons, (QStringList{"&Ja", "&Nein", "Abbrechen"}));

  seen = {};
  answerBox(seen, QStringLiteral("OK"));
  // The literal is split after \xFC because the following "be" are hex digits and would be read as
  // part of the escape.
  port.error(
      "Datei nicht \xFC"
      "berschrieben");  // Windows-1252 in, Unicode on the screen
  EXPECT_EQ(seen.title, QStringLiteral("Fehler"));
  EXPECT_EQ(seen.text, QStringLiteral("Datei nicht überschrieben"));
}

// A box asked while a dialog runs modally opens over that dialog, centred,
// not over the program's window or at the screen's corner.
TEST(QtUserPort, ABoxOpensCentredOverTheDialogThatAsks) {
  harness::ensureApplication();
  QWidget window;
  window.setGeometry(0, 0, 300, 200);
  window.show();
  QtUserPort port(&window);
  QDialog dialog(&window);
  // The centres of window and dialog are about 1000 pixels apart in Manhattan length (550 across,
  // 450 down), so a box centred over the wrong one cannot pass the limit of 40 below.
  dialog.setGeometry(500, 400, 400, 300);
  QWidget* parent = nullptr;
  QPoint boxCentre, dialogCentre;
  QTimer::singleShot(0, [&] {
    // The outer callback runs in the dialog's loop and then blocks in port.error, so this timer
    // fires in the box's loop, with 50 ms for the box to be placed.
    QTimer::singleShot(50, [&] {
      QWidget* box = QApplication::activeModalWidget();
      ASSERT_NE(box, nullptr);
      parent = box->parentWidget();
      // Both centres are read while box and dialog are open, before the click closes the box.
      boxCentre = box->frameGeometry().center();
      dialogCentre = dialog.frameGeometry().center();
      for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == QStringLiteral("OK")) harness::mouseClick(b);
    });
    port.error("Fehlerhafte Adresse");
    // Reached only after the box was answered; it ends dialog.exec below.
    dialog.accept();
  });
  dialog.exec();
  EXPECT_EQ(parent, &dialog);
  EXPECT_LE((boxCentre - dialogCentre).manhattanLength(), 40) << boxCentre.x() << "," << boxCentre.y();
}

TEST(QtUserPort, InputIsLimitedAndCancelKeepsTheText) {
  harness::ensureApplication();
  QtUserPort port;
  std::string name = "Alt";
  QTimer::singleShot(0, [] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    auto* edit = modal->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    harness::typeInto(edit, QStringLiteral("Wohnzimmer"));
    for (QPushButton* b : modal->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("OK")) harness::mouseClick(b);
  });
  // The last argument limits the length: of the typed "Wohnzimmer" the edit keeps the first 4
  // characters, "Wohn".
  EXPECT_TRUE(port.input("Neues Projekt", "Projektname:", name, 0, 4));
  EXPECT_EQ(name, "Wohn");

  QTimer::singleShot(0, [] {
    for (QPushButton* b : QApplication::activeModalWidget()->findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("Abbrechen")) harness::mouseClick(b);
  });
  EXPECT_FALSE(port.input("Neues Projekt", "Projektname:", name, 0, 4));
  EXPECT_EQ(name, "Wohn");
}

// A window that refuses to close, as one with unsaved changes may.
struct Refusing : QWidget {
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST(ProgramSetup, ACloseRequestEndsTheRunningWaitsAndOpensNoMoreBoxes) {
  harness::ensureApplication();
  QWidget window;
  window.show();
  QtUserPort port(&window);
  QElapsedTimer clock;

  // The request comes in during a wait nested in a polling wait, as in a
  // sequence that polls a peer: both end, and what follows neither waits
  // nor asks.
  bool innerEnded = false;
  // Fires in a poll of the waitUntil below, so port.wait runs nested inside it, and the request
  // 100 ms later arrives in the innermost loop.
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(100, [&] { answerCloseRequest(port, &window); });
    port.wait(20000);
    innerEnded = true;
  });
  clock.start();
  EXPECT_FALSE(port.waitUntil([] { return false; }, 20000));
  EXPECT_TRUE(innerEnded);
  // Both waits ask for 20 s, so less than 5 s shows that they were ended and did not run out.
  EXPECT_LT(clock.elapsed(), 5000);
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(port.closing());

  // A box would block here; a guard closes it and records that it came.
  bool boxCame = false;
  QTimer guard;
  QObject::connect(&guard, &QTimer::timeout, [&] {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      boxCame = true;
      modal->close();
    }
  });
  // The guard repeats, so it would close each box the calls below might open, not just the first.
  guard.start(200);
  clock.restart();
  port.error("Keine Verbindung");
  EXPECT_FALSE(port.askYesNo("Programm beenden?"));
  EXPECT_EQ(port.askYesNoCancel("Speichern?"), platform::UserPort::Answer::Cancel);
  std::string text = "alt";
  EXPECT_FALSE(port.input("Name", "Name:", text, 0, 10));
  EXPECT_FALSE(port.waitUntil([] { return false; }, 20000));
  port.wait(20000);
  EXPECT_FALSE(boxCame);
  // Covers the two 20 s waits above as well, which have to return almost at once now that the port
  // is closing.
  EXPECT_LT(clock.elapsed(), 2000);
}

// The sequence goes on after its wait ended and starts an event loop of its
// own, as a call awaiting its answer does: the program still ends.
TEST(ProgramSetup, ACloseRequestEndsTheProgramThoughTheSequenceStartsAnotherLoop) {
  harness::ensureApplication();
  QWidget window;
  window.show();
  QtUserPort port(&window);
  bool sequenceEnded = false;
  QTimer::singleShot(0, [&] {
    QTimer::singleShot(100, [&] { answerCloseRequest(port, &window); });
    EXPECT_FALSE(port.waitUntil([] { return false; }, 20000));
    QEventLoop call;
    // This loop starts after the close request was handled and runs for 200 ms; the program may
    // end only after it has returned.
    QTimer::singleShot(200, &call, &QEventLoop::quit);
    call.exec();
    sequenceEnded = true;
  });
  QTimer guard;
  guard.setSingleShot(true);
  // The exit code 3 differs from the expected 0, so a program that never ends becomes a failed
  // check and not a hanging test.
  QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(3); });
  guard.start(5000);
  EXPECT_EQ(QCoreApplication::exec(), 0) << "still running 5 s after the close request";
  EXPECT_TRUE(sequenceEnded);
}

TEST(ProgramSetup, AWindowThatRefusesTheCloseKeepsTheProgramRunning) {
  harness::ensureApplication();
  Refusing window;
  window.show();
  QtUserPort port(&window);
  answerCloseRequest(port, &window);
  EXPECT_TRUE(window.isVisible());
  // The refusal leaves the port as it was, so the wait below has to last its full time.
  EXPECT_FALSE(port.closing());
  QElapsedTimer clock;
  clock.start();
  port.wait(300);
  // The 10 ms below the requested 300 allow for a timer that fires slightly early.
  EXPECT_GE(clock.elapsed(), 290);
  window.hide();
}

TEST(ProgramSetup, QtsOwnTextsAreGerman) {
  harness::ensureApplication();
  QTranslator translator;
  ASSERT_TRUE(loadGermanQtTexts(translator));
  // Made after the German texts are loaded, as the standard buttons get their captions when they
  // are created.
  QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Save);
  EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  // Whether the caption carries a mnemonic mark does not matter here, so it is removed before
  // comparing.
  EXPECT_EQ(box.button(QDialogButtonBox::Save)->text().remove(QLatin1Char('&')), QStringLiteral("Speichern"));
  // The application is shared by the tests of this process, so the translator is taken out again.
  QCoreApplication::removeTranslator(&translator);
  EXPECT_FALSE(programIcon().isNull());
}

}  // namespace

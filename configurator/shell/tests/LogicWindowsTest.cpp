// The shell's seam of the logic editor opens the real object editor
// modally: a compile error's start record and the access mask reach it;
// the presence simulation and the macro times open through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>

#include "configurator/model/Operations.h"
#include "configurator/shell/QtLogicWindows.h"
#include "configurator/shell/tests/ModalDialog.h"
#include "platform/testing/ScriptedPort.h"

namespace shell {
namespace {

using shell::testing::onDialog;

TEST(LogicSeam, ACompileErrorOpensTheObjectEditorOnItsLine) {
  // QApplication keeps using argc and argv, so they are locals that outlive it. It must exist
  // before any widget, and each test makes its own, so there is one at a time.
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  model::Project p;
  platform::testing::ScriptedPort port;
  p.setPrompt(&port);
  model::TPSObj& o = *model::AddNewObject(p, "Abend", true, false);
  o.ObjArt = 'M';
  o.ObjTyp = "Makro";
  // Two statements, so that the error position 2 below has a line to point to.
  o.AnwList = {"-a", "-b"};
  std::int32_t mask = 0;
  // The mask is passed as a function and asked again for each editor, so a later change to mask
  // reaches the next one.
  QtLogicWindows logic(p, port, [&mask] { return mask; });
  EXPECT_TRUE(logic.offersPresenceSimulation());

  TDefStart start;
  start.Code = 2;
  // Page counts from 0: 1 is the tab "Makro", the one that the mask hides further down.
  start.Page = 1;
  start.GPos = 2;
  start.Msg = "Fehler in Zeile 2";
  QString title, page, message;
  // Set before editObject, which returns only after the dialog has closed. Each such handler
  // therefore has to end its dialog.
  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    auto* tabs = d->findChild<QTabWidget*>("PageControl");
    page = tabs->tabText(tabs->currentIndex());
    message = d->findChild<QLabel*>("PgmErrLb")->text();
    d->reject();
  });
  logic.editObject(o, start, -2, -2);
  EXPECT_EQ(title, "Objekt bearbeiten");
  EXPECT_EQ(page, "Makro");
  EXPECT_EQ(message, "Fehler in Zeile 2");

  mask = 0x10;  // "Makros" protected: the program page is hidden
  // Starts as true, so the check below also fails if the handler never ran.
  bool programShown = true;
  onDialog([&](QDialog* d) {
    auto* tabs = d->findChild<QTabWidget*>("PageControl");
    // The page is hidden, not removed, so the tabs keep their numbers and index 1 is still the
    // program page.
    programShown = tabs->isTabVisible(1);
    d->reject();
  });
  logic.editObject(o, {}, -2, -2);
  EXPECT_FALSE(programShown);

  // A visual form to open (-1: none yet) opens the page "Visualisierung".
  model::TPSObj& zahl = *model::AddNewObject(p, "Zaehler", true, false);
  zahl.ObjArt = 'N';
  zahl.ObjTyp = "Zahl";
  mask = 0;
  QString forms;
  onDialog([&](QDialog* d) {
    auto* tabs = d->findChild<QTabWidget*>("PageControl");
    page = tabs->tabText(tabs->currentIndex());
    auto* list = d->findChild<QListWidget*>("DisplayLB");
    // A missing or empty list gives an empty string, which fails the comparison below and does not
    // crash.
    forms = list && list->count() > 0 ? list->item(0)->text() : QString();
    d->reject();
  });
  // The last argument is -1 here and -2 above; this is what makes the editor start on the page of
  // visual forms.
  logic.editObject(zahl, {}, -2, -1);
  EXPECT_EQ(page, "Visualisierung");
  EXPECT_EQ(forms, "Standard");

  // The presence simulation keeps its rows on OK and gets its switch
  // object; the macro times open over the given window.
  model::TPSObj& licht = *model::AddNewObject(p, "Licht", true, false);
  licht.HdwTyp = 1;
  // The row names the object Licht, which is why that object is made first.
  p.AnwSimList = {"Montag;18:00:00;;Licht;an;00:30:00;"};
  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    d->findChild<QPushButton*>("btOK")->click();
  });
  logic.presenceSimulation();
  EXPECT_EQ(title, "Anwesenheitssimulation");
  EXPECT_EQ(p.AnwSimList, std::vector<std::string>{"Montag;18:00:00;;Licht;an;00:30:00;"});
  // OK created this object under the dialog's name, and the project keeps a pointer to it.
  ASSERT_NE(p.ObjList.find("Anwesenheitssimulation"), nullptr);
  EXPECT_EQ(p.PresenceSimObj, p.ObjList.find("Anwesenheitssimulation"));
  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    d->reject();
  });
  logic.macroTimes(nullptr);
  EXPECT_EQ(title, QString::fromUtf8("Ausführungszeiten von Makros"));
}

// The statement editor is the program's one: each object editor shows the
// same window, which outlives them.
TEST(LogicSeam, EveryObjectEditorShowsTheProgramsOneStatementEditor) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  model::Project p;
  platform::testing::ScriptedPort port;
  p.setPrompt(&port);
  model::TPSObj& o = *model::AddNewObject(p, "Abend", true, false);
  o.ObjArt = 'M';
  o.ObjTyp = "Makro";
  QtLogicWindows logic(p, port, [] { return 0; });

  // A QPointer becomes null when its window is destroyed, so the test can tell a living window
  // from a deleted one where a plain pointer would dangle.
  QPointer<QDialog> shown[2];
  for (QPointer<QDialog>& editor : shown) {
    onDialog([&editor](QDialog* objectEditor) {
      // The handler takes itself by reference so that it can set itself again. It lives in the
      // outer handler, so the click below must not return before the statement editor has closed.
      std::function<void(QDialog*)> onEditor = [&editor, objectEditor, &onEditor](QDialog* d) {
        // The object editor is still the open dialog at first. Without this check the handler
        // would take it for the statement editor and close it.
        if (d == objectEditor) return onDialog(onEditor);  // not shown yet
        editor = d;
        d->reject();
      };
      onDialog(onEditor);
      // The program page, as the user goes to it (its controls are made then).
      objectEditor->findChild<QTabWidget*>("PageControl")
          ->setCurrentWidget(objectEditor->findChild<QWidget*>("MakroPg"));
      objectEditor->findChild<QPushButton*>("MakroMenBtn")->click();
      objectEditor->reject();
    });
    logic.editObject(o, {}, -2, -2);
  }
  // Both object editors are closed by now, and the first window must still be alive.
  ASSERT_FALSE(shown[0].isNull());
  EXPECT_EQ(shown[0], shown[1]);
  EXPECT_EQ(shown[0]->windowTitle(), QString::fromUtf8("Makro-Anweisungen \u00fcber Men\u00fc erstellen"));
  // Qt deletes children with their parent. Without a parent the window cannot go down with an
  // object editor.
  EXPECT_EQ(shown[0]->parent(), nullptr);
}

TEST(LogicSeam, TheSettingsWindowsDialogsOpenTheRealWindows) {
  int argc = 1;
  char name[] = "test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  model::Project p;
  platform::testing::ScriptedPort port;
  p.setPrompt(&port);
  model::TPSObj& src = *model::AddNewObject(p, "Licht_EG", true, false);
  QtLogicWindows logic(p, port, [] { return 0; });
  // The windows kept for the run outlive the window they showed over.
  QWidget owner;
  // owner is declared after logic and so is destroyed before it, which tests this when the
  // function ends.
  logic.setWindow(&owner);
  EXPECT_TRUE(logic.offersMailSettings());
  EXPECT_TRUE(logic.offersSunTimes());

  QString title;
  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    d->findChild<QLineEdit*>("SMTPServerEdt")->setText("smtp.example.org");
    d->findChild<QPushButton*>("OKBtn")->click();
  });
  logic.mailSettings();
  EXPECT_EQ(title, "e-mail Konfiguration");
  // The text typed into the dialog reaches the project through its OK button.
  EXPECT_EQ(p.MailData.SMTPServer, "smtp.example.org");

  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    d->findChild<QLineEdit*>("GeoBreitEdt")->setText("50");
    d->findChild<QPushButton*>("OKBtn")->click();
  });
  // The result is true after an OK; the settings window uses it to update the place it shows.
  EXPECT_TRUE(logic.sunTimes());
  EXPECT_EQ(title, "Einstellungen zu Sonnenzeiten");
  EXPECT_DOUBLE_EQ(p.Astro.GeoBreit, 50);

  onDialog([&](QDialog* d) {
    d->findChild<QLineEdit*>("ObjNam")->setText("Pegel");
    auto* types = d->findChild<QListWidget*>("ObjTypBox");
    // The type must be in the list, since front() needs at least one match.
    types->setCurrentItem(types->findItems("Zahl", Qt::MatchExactly).front());
    d->findChild<QPushButton*>("OkBtn")->click();
  });
  std::string created;
  // The name typed into the dialog comes back through the second argument, so the caller can find
  // the new object.
  EXPECT_TRUE(logic.newObject(nullptr, created));
  EXPECT_EQ(created, "Pegel");
  ASSERT_NE(p.ObjList.find("Pegel"), nullptr);
  EXPECT_TRUE(p.ObjList.find("Pegel")->Plan.empty());

  int saved = 0;
  QString source;
  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    source = d->findChild<QLabel*>("SourceObjectLb")->text();
    // The save button calls the function passed to copyObject and leaves the dialog open, so the
    // copy can follow. The count of 1 shows that copying does not save again.
    d->findChild<QPushButton*>("SaveProjBt")->click();
    d->findChild<QLineEdit*>("NewObjNameEd")->setText("Licht_OG");
    d->findChild<QPushButton*>("Button1")->click();
  });
  logic.copyObject(&owner, src, [&] { ++saved; });
  EXPECT_EQ(title, "Makros und Objekte kopieren");
  EXPECT_EQ(source, "Licht_EG");
  EXPECT_EQ(saved, 1);
  EXPECT_NE(p.ObjList.find("Licht_OG"), nullptr);

  // The object editor carries the hardware panel.
  bool panel = false;
  onDialog([&](QDialog* d) {
    // Looks for the panel by name at any depth and checks that it exists, not that it is visible.
    panel = d->findChild<QWidget*>("DevicePnl") != nullptr;
    d->reject();
  });
  logic.editObject(src, {}, -2, -2);
  EXPECT_TRUE(panel);
}

}  // namespace
}  // namespace shell

// The shell's seam of the logic editor opens the real object editor
// modally: a compile error's start record and the access mask reach it;
// the presence simulation and the macro times open through it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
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
  o.AnwList = {"-a", "-b"};
  std::int32_t mask = 0;
  QtLogicWindows logic(p, port, [&mask] { return mask; });
  EXPECT_TRUE(logic.offersPresenceSimulation());

  TDefStart start;
  start.Code = 2;
  start.Page = 1;
  start.GPos = 2;
  start.Msg = "Fehler in Zeile 2";
  QString title, page, message;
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
  bool programShown = true;
  onDialog([&](QDialog* d) {
    auto* tabs = d->findChild<QTabWidget*>("PageControl");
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
    forms = list && list->count() > 0 ? list->item(0)->text() : QString();
    d->reject();
  });
  logic.editObject(zahl, {}, -2, -1);
  EXPECT_EQ(page, "Visualisierung");
  EXPECT_EQ(forms, "Standard");

  // The presence simulation keeps its rows on OK and gets its switch
  // object; the macro times open over the given window.
  model::TPSObj& licht = *model::AddNewObject(p, "Licht", true, false);
  licht.HdwTyp = 1;
  p.AnwSimList = {"Montag;18:00:00;;Licht;an;00:30:00;"};
  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    d->findChild<QPushButton*>("btOK")->click();
  });
  logic.presenceSimulation();
  EXPECT_EQ(title, "Anwesenheitssimulation");
  EXPECT_EQ(p.AnwSimList, std::vector<std::string>{"Montag;18:00:00;;Licht;an;00:30:00;"});
  ASSERT_NE(p.ObjList.find("Anwesenheitssimulation"), nullptr);
  EXPECT_EQ(p.PresenceSimObj, p.ObjList.find("Anwesenheitssimulation"));
  onDialog([&](QDialog* d) {
    title = d->windowTitle();
    d->reject();
  });
  logic.macroTimes(nullptr);
  EXPECT_EQ(title, QString::fromUtf8("Ausführungszeiten von Makros"));
}

}  // namespace
}  // namespace shell

// Switching times, a presence row and macro times entered through their
// windows, compiled by the real OVCompile and run by the real Taskrunner:
// the engine's time tables hold exactly these entries.
#include <gtest/gtest.h>

#include <QTableWidget>
#include <chrono>
#include <thread>

#include "configurator/logic/AnwSimF.h"
#include "configurator/logic/MakroTimesF.h"
#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/TimeTablePage.h"
#include "configurator/logic/core/tests/EngineRun.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/controls/ClockInpE.h"

namespace logic::testing {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

class TimeTablesRun : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    model::InitWeekdayList(*project);
  }
  // Chooses the text in the open editor of the cell, then leaves it for
  // the first cell of the next row.
  template <class F>
  void edit(F& form, int column, int designRow, const char* editor, const QString& text,
            int firstColumn = 0) {
    form.SteGridSelectCell(column, designRow);
    if (auto* box = qobject_cast<QComboBox*>(c<QWidget>(editor))) {
      ASSERT_GE(box->findText(text), 0) << editor << " " << text.toStdString();
      box->setCurrentText(text);
    } else {
      c<shell::TClockInpE>(editor)->SetText(text);
    }
    form.SteGridSelectCell(firstColumn, designRow + 1);
  }
  std::string command(int port, int code, const std::string& request) {
    XmlRpc::XmlRpcValue params;
    params[0] = code;
    params[1] = request;
    return CallText(port, "comtaskrunner", params);
  }
  std::string index(int port, const char* name) {
    XmlRpc::XmlRpcValue params;
    params[0] = name;
    return CallText(port, "getobjidx", params);
  }
};

TEST_F(TimeTablesRun, TheEnteredTimesReachTheEngine) {
  // Two switching times of the switch.
  {
    ObjDefPageFactories pages;
    pages.timeTable = TimeTablePageFactory();
    auto form = std::make_unique<TObjDefF>(*project, port, pages);
    form->AktObj = &Obj(*project, "Flurlicht");
    show(form);
    auto* page = dynamic_cast<TTimeTablePage*>(c<QWidget>("TimeTabPg"));
    ASSERT_NE(page, nullptr);
    form->pages()->setCurrentWidget(page);
    edit(*page, 0, 1, "ValCB", "an");
    edit(*page, 1, 1, "TagCB", "Montag-Freitag");
    edit(*page, 2, 1, "ClockEdt", "07:00:00");
    edit(*page, 3, 1, "DauerEdt", "00:10:00");
    edit(*page, 0, 2, "ValCB", "aus");
    edit(*page, 1, 2, "TagCB", "Samstag/Sonntag");
    edit(*page, 2, 2, "ClockEdt", "SU");
    click("OKBtn");
    ASSERT_FALSE(form->isVisible());
  }
  ASSERT_EQ(*Obj(*project, "Flurlicht").TimeTabList,
            (Texts{"an;Montag-Freitag;07:00:00;00:10:00", "aus;Samstag/Sonntag;Sonnenuntergang;"}));
  // A presence row.
  {
    auto form = std::make_unique<TAnwSimF>(*project, port);
    show(form);
    edit(*form, 0, 1, "TagCB", "T\u00e4glich");
    edit(*form, 1, 1, "ClockVonEdt", "SA");
    edit(*form, 2, 1, "ClockBisEdt", "22:00:00");
    edit(*form, 3, 1, "ObjCB", "Dielenlicht");
    edit(*form, 4, 1, "ValCB", "an");
    edit(*form, 5, 1, "DauerVonEdt", "00:30:00");
    edit(*form, 6, 1, "DauerBisEdt", "01:00:00");
    click("btOK");
  }
  ASSERT_EQ(project->AnwSimList, Texts{"T\xE4glich;Sonnenaufgang;22:00:00;Dielenlicht;an;00:30:00;01:00:00"});
  // Two macro times.
  {
    auto form = std::make_unique<TMakroTimesF>(*project, port);
    show(form);
    edit(*form, 0, 1, "TagCB", "Montag");
    edit(*form, 1, 1, "ClockEdt", "06:30:00");
    edit(*form, 2, 1, "MakroCB", "Abend");
    edit(*form, 0, 2, "TagCB", "Samstag/Sonntag");
    edit(*form, 1, 2, "ClockEdt", "SA");
    edit(*form, 2, 2, "MakroCB", "Morgen");
    click("CloseBtn");
  }
  ASSERT_EQ(project->MakroTimeList, (Texts{"Montag;06:30:00;Abend", "Samstag/Sonntag;Sonnenaufgang;Morgen"}));
  ASSERT_TRUE(port.errors().empty());

  testsupport::TempDir dir;
  std::string listing;
  ASSERT_EQ(Compile(*project, dir, &listing), "SUCCESS") << listing;
  const Engine engine = StartEngine(dir);
  ASSERT_GT(engine.port, 0);
  // The tables are there once execution runs.
  for (int i = 0; i < 100 && command(engine.port, 200, "") != "1"; ++i) std::this_thread::sleep_for(100ms);
  const std::string licht = index(engine.port, "FLURLICHT"), diele = index(engine.port, "DIELENLICHT");
  const std::string abend = index(engine.port, "ABEND"), morgen = index(engine.port, "MORGEN");
  ASSERT_FALSE(licht.empty());
  // Weekday masks (Monday to Friday 62, the weekend 65, daily 127, Monday
  // 32), seconds of the day, sunrise 90001 and sunset 90002, the states
  // "aus" and "an" as 0 and 1.
  EXPECT_EQ(command(engine.port, 1110, licht), "2;" + licht + ";62&25200&600&1;65&90002&0&0;");
  EXPECT_EQ(command(engine.port, 1120, ""), "1;" + diele + "&127&90001&79200&1800&3600&1;");
  EXPECT_EQ(command(engine.port, 1130, ""), "2;" + abend + "&32&23400;" + morgen + "&65&90001;");
  engine.child->terminate();
}

}  // namespace
}  // namespace logic::testing

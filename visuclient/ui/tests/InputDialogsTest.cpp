// The colour-light dialogs, the thermostat dialogs on a set clock, and the
// client's input edit.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include "configurator/shell/controls/ExtInpEdt.h"
#include "configurator/shell/controls/core/ExtInpRule.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/TempHome.h"
#include "visuclient/core/ColorLightRules.h"
#include "visuclient/ui/ColorLightF.h"
#include "visuclient/ui/PanorelMainF.h"
#include "visuclient/ui/ThermostatDialogs.h"

namespace {

using platform::qt::harness::processEvents;

// One call of ValChanged, with the fields in the order of its arguments. The defaulted comparison
// lets a test compare a whole vector of calls at once.
struct Report {
  int State, ColorMode, Bright, Hue, Sat, ColorTemp, Idx;
  bool operator==(const Report&) const = default;
};

// Shows one colour-light dialog and collects what it reports. The tests mostly call the timer
// handler themselves, so the report delay is counted in ticks and does not depend on the clock.
class ColorDialog : public ::testing::Test {
 protected:
  void SetUp() override { platform::qt::harness::ensureApplication(); }
  // The dialog shown for a colour light with these fields.
  void Show(int devCode, int valCode = 0) {
    // The fields and the callback are set before show, so a report sent while the dialog fills its
    // controls would be recorded too. IdxVal 7 has to come back unchanged as the last field of
    // each report.
    d.DevCode = devCode, d.ValCode = valCode;
    d.State = 1, d.ColorMode = 0, d.Bright = 100, d.Hue = 1000, d.Sat = 50, d.ColorTemp = 3000, d.IdxVal = 7;
    d.ValChanged = [this](int st, int cm, int br, int hue, int sat, int ct, int idx) {
      reports.push_back({st, cm, br, hue, sat, ct, idx});
    };
    d.show();
    processEvents();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) d.Timer1Timer();
  }
  // Members are constructed before SetUp runs, and a widget needs an application object. This
  // initialiser stands before the dialog so that the application exists in time.
  bool app = (platform::qt::harness::ensureApplication(), true);
  visu::TfmColorLight d;
  std::vector<Report> reports;
};

TEST_F(ColorDialog, OpeningSetsTheControlsWithoutReports) {
  Show(1400);
  EXPECT_EQ(d.windowTitle(), "Farblicht");
  EXPECT_EQ(d.height(), 410);
  EXPECT_EQ(d.tbHue->value(), 1000);  // not snapped
  EXPECT_EQ(d.tbBright->value(), 100);
  EXPECT_EQ(d.lbHue->text(), "1000");
  EXPECT_EQ(d.ColorMode, 0);  // not the mode of the last bar set
  EXPECT_TRUE(d.imFarbe->isVisible());
  EXPECT_FALSE(d.imTemp->isVisible());
  EXPECT_FALSE(d.Timer1->isActive());
  // Twenty ticks are more than the nine of the delay, so a report started by the opening would
  // have come out by now.
  Ticks(20);
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(platform::qt::harness::clippedTexts(&d).isEmpty())
      << platform::qt::harness::clippedTexts(&d).join("\n").toStdString();
}

TEST_F(ColorDialog, HueSnapsAndModesFollowTheBars) {
  Show(1400);
  // Each pair is the value moved to and the value the bar must jump to. The last one wraps: 65535,
  // the top of the range, becomes 0.
  const std::pair<int, int> snaps[] = {{30000, 30026}, {10000, 10023}, {32767, 32768}, {65535, 0}};
  for (const auto& [moved, snapped] : snaps) {
    d.tbHue->setValue(moved);
    EXPECT_EQ(d.tbHue->value(), snapped) << moved;
    EXPECT_EQ(d.Hue, snapped) << moved;
  }
  // Hue is 0 here, left by the last pair above; brightness 100, saturation 50 and temperature 3000
  // are still those of Show.
  EXPECT_EQ(d.shBulb->Brush, platform::qt::fromBgr(visu::BulbColour(0, 0, 100, 50, 3000)));
  // Moving the temperature bar alone switches to mode 1 and its picture; moving the hue bar
  // switches back to mode 0.
  d.tbColorTemp->setValue(4000);
  EXPECT_EQ(d.ColorMode, 1);
  EXPECT_TRUE(d.imTemp->isVisible());
  d.tbHue->setValue(20000);
  EXPECT_EQ(d.ColorMode, 0);
  EXPECT_TRUE(d.imFarbe->isVisible());
}

TEST_F(ColorDialog, SliderMovesReportOnceAfterTheDelayTheCheckBoxAtOnce) {
  Show(1400);
  d.tbBright->setValue(150);
  Ticks(4);
  // The second move restarts the countdown. Twelve ticks pass after the first move without a
  // report, and the ninth after the second brings a single one that carries both new values.
  d.tbSat->setValue(90);
  EXPECT_TRUE(d.Timer1->isActive());
  Ticks(8);
  EXPECT_TRUE(reports.empty());
  Ticks(1);
  EXPECT_EQ(reports, (std::vector<Report>{{1, 0, 150, 1000, 90, 3000, 7}}));
  EXPECT_FALSE(d.Timer1->isActive());
  Ticks(20);
  EXPECT_EQ(reports.size(), 1u);

  reports.clear();
  // The click turns State from 1 to 0 and reports without a tick, together with the slider values
  // set before.
  d.cbState->click();
  EXPECT_EQ(reports, (std::vector<Report>{{0, 0, 150, 1000, 90, 3000, 7}}));
}

TEST_F(ColorDialog, TheRealTimerReportsAfterTheLastMove) {
  Show(1400);
  QElapsedTimer t;
  d.tbBright->setValue(10);
  QTest::qWait(300);
  d.tbSat->setValue(20);
  // The clock starts at the second move. A countdown still running from the first would end about
  // 300 ms earlier, near 1500 ms, and fall below the limit of 1710 ms (9 * 200 * 95 / 100).
  t.start();
  while (reports.empty() && t.elapsed() < 10000) QTest::qWait(20);
  ASSERT_EQ(reports.size(), 1u);
  // Nine ticks of 200 ms; a coarse timer may fire each up to 5 % early.
  EXPECT_GE(t.elapsed(), visu::ReportDelay::kTicks * visu::ReportDelay::kTickMs * 95 / 100);
  EXPECT_EQ(reports[0].Bright, 10);
  EXPECT_EQ(reports[0].Sat, 20);
}

TEST_F(ColorDialog, RowsByDeviceCode) {
  struct Case {
    int devCode, valCode, height, brightMax;
    bool hue, sat;
  };
  // The height follows the visible rows: 320 without hue and saturation, 360 with hue, 410 with
  // both. Code 1260 appears twice because its brightness range also depends on ValCode: 100 with
  // 0, 255 with 40050.
  const Case cases[] = {
      {1260, 0, 320, 100, false, false},
      {1260, 40050, 320, 255, false, false},
      {1405, 0, 360, 100, true, false},
      {1400, 0, 410, 255, true, true},
  };
  for (const Case& c : cases) {
    Show(c.devCode, c.valCode);
    EXPECT_EQ(d.height(), c.height) << c.devCode;
    EXPECT_EQ(d.tbBright->maximum(), c.brightMax) << c.devCode << "/" << c.valCode;
    EXPECT_EQ(d.tbHue->isVisible(), c.hue) << c.devCode;
    EXPECT_EQ(d.tbSat->isVisible(), c.sat) << c.devCode;
    EXPECT_TRUE(d.tbColorTemp->isVisible()) << c.devCode;
    // Hiding makes the next Show a real opening, so the rows are laid out anew for the next device
    // code.
    d.hide();
  }
  EXPECT_TRUE(reports.empty());
}

TEST(SelectColor7, MarksTheCurrentColourAndTakesAClick) {
  platform::qt::harness::ensureApplication();
  visu::TfmSelectColor7 d;
  EXPECT_EQ(d.windowTitle(), "Farbauswahl");
  EXPECT_EQ(d.size(), QSize(205, 149));
  d.CurColor = 4;
  d.show();
  processEvents();
  EXPECT_EQ(d.Fields[4]->objectName(), "shRed");
  // A border of 4 marks the current colour and 1 the other fields.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.BorderOf(i), i == 4 ? 4 : 1) << i;
  // A right click chooses as well: it sets the colour and closes the dialog as accepted.
  QTest::mouseClick(d.Fields[2], Qt::RightButton);
  EXPECT_EQ(d.CurColor, 2);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // 9 lies outside the eight fields, so no field is marked and the mark of the earlier choice has
  // to be gone.
  d.CurColor = 9;
  d.show();
  processEvents();
  for (int i = 0; i < 8; ++i) EXPECT_EQ(d.BorderOf(i), 1) << i;
}

class Thermostat : public ::testing::Test {
 protected:
  void SetUp() override { platform::qt::harness::ensureApplication(); }
  // Returns a clock that stands still at a time in March 2026. It captures by value because the
  // dialog calls it after this method has returned.
  visu::DateTimeClock at(int day, int hour, int minute = 0) {
    return [=] { return QDateTime(QDate(2026, 3, day), QTime(hour, minute)); };
  }
  visu::ClientFormat format;
  visu::TPSObj obj;
};

TEST_F(Thermostat, RoomSetPoints) {
  struct Case {
    double sollwert;
    const char* shown;
    const char* chosen;  // nullptr: OK as shown
    double result;
  };
  // The ends of the scale are words: 5 shows as Off and gives 0 on OK, 40 shows as On and gives
  // 100. 21.3 matches no entry, so the box stays empty and OK must leave the value as it was.
  const Case cases[] = {
      {21.5, "21,5", nullptr, 21.5}, {5, "Off", nullptr, 0.0},   {40, "On", nullptr, 100.0},
      {21.5, "21,5", "On", 100.0},   {20, "20,0", "18,5", 18.5}, {21.3, "", nullptr, 21.3},
  };
  for (const Case& c : cases) {
    visu::TRoomContrWinF d(format);
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    d.Sollwert = c.sollwert;
    d.Init();
    d.show();
    processEvents();
    EXPECT_EQ(d.SollTempCB->currentText(), c.shown) << c.sollwert;
    if (c.chosen != nullptr) ASSERT_TRUE(platform::qt::harness::choose(d.SollTempCB, c.chosen));
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(d.Sollwert, c.result) << c.sollwert;
  }
}

TEST_F(Thermostat, RadiatorSetPointAndDauerModes) {
  obj.ObjDescr = "Heizk\xf6rper Bad";  // the model's text is Windows-1252
  visu::TFHTContrWinF d(format, at(15, 19));
  EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
  d.Sollwert = 20;
  d.AktFHTRec.CurTemp = 19.25;
  d.AktFHTRec.Modus = 0;
  d.Init(obj);
  d.show();
  processEvents();
  EXPECT_EQ(d.ObjNamLb->text(), "Heizkörper Bad");
  EXPECT_EQ(d.IstTempPnl->text(), "19,3");
  EXPECT_EQ(d.SollTempCB->currentText(), "20,0");
  // The date offered is two days after the clock's 15 March.
  EXPECT_EQ(d.DateTimePicker->date(), QDate(2026, 3, 17));
  EXPECT_TRUE(d.DateTimePicker->calendarPopup());

  struct Choice {
    const char* entry;
    double sollwert;
    int modus;
  };
  // Here Off and On stand for 5.5 and 30.5, not 0 and 100 as in the room dialog. Modus is set back
  // to 0 in each round, so the change to 1 is proved for both entries.
  for (const Choice& c : {Choice{"Off", 5.5, 1}, Choice{"On", 30.5, 1}}) {
    d.AktFHTRec.Modus = 0;
    ASSERT_TRUE(platform::qt::harness::choose(d.SollTempCB, c.entry));
    EXPECT_DOUBLE_EQ(d.Sollwert, c.sollwert) << c.entry;
    EXPECT_EQ(d.AktFHTRec.Modus, c.modus) << c.entry;
  }

  ASSERT_TRUE(platform::qt::harness::choose(d.ModusCB, "Dauer_lang"));
  EXPECT_TRUE(d.KofferPnl->isVisible());
  EXPECT_TRUE(d.DateTimePicker->isVisible());
  EXPECT_FALSE(d.CancelBtn->isVisible());
  d.OKKoffBtn->click();
  // The end date is packed as day * 256 + month: 17 March gives 17 * 256 + 3 = 4355.
  EXPECT_EQ(d.AktFHTRec.Koffer, 17 * 256 + 3);
  EXPECT_EQ(d.AktFHTRec.Modus, 2);
  EXPECT_FALSE(d.KofferPnl->isVisible());
  EXPECT_TRUE(d.CancelBtn->isVisible());

  // Cancelling the panel shows "Auto" but keeps the mode the list was left with.
  ASSERT_TRUE(platform::qt::harness::choose(d.ModusCB, "Dauer_kurz"));
  d.CancelKoffBtn->click();
  EXPECT_EQ(d.ModusCB->currentText(), "Auto");
  EXPECT_EQ(d.AktFHTRec.Modus, 3);
}

TEST_F(Thermostat, DauerKurzEndsTodayOrTomorrow) {
  struct Case {
    int hour, minute;
    const char* preselected;
    const char* chosen;
    int koffer;
  };
  // Koffer holds the end time in steps of ten minutes, times 256, plus the day. 18:30 is 18 * 6 +
  // 3 = 111; chosen at 17:00 it still falls on the 9th, at 19:00 it has passed and means the 10th.
  // The preselected time is 90 minutes ahead, cut to the half hour: 23:15 gives 00:45, shown as
  // 00:30.
  const Case cases[] = {
      {19, 0, "20:30", "18:30", 111 * 256 + 10},
      {17, 0, "18:30", "18:30", 111 * 256 + 9},
      {23, 15, "00:30", "00:30", 3 * 256 + 10},
  };
  for (const Case& c : cases) {
    visu::TFHTContrWinF d(format, at(9, c.hour, c.minute));
    d.Init(obj);
    d.show();
    processEvents();
    ASSERT_TRUE(platform::qt::harness::choose(d.ModusCB, "Dauer_kurz"));
    EXPECT_TRUE(d.KoffTimeCB->isVisible());
    EXPECT_EQ(d.KoffTimeCB->currentText(), c.preselected) << c.hour;
    ASSERT_TRUE(platform::qt::harness::choose(d.KoffTimeCB, c.chosen));
    d.OKKoffBtn->click();
    EXPECT_EQ(d.AktFHTRec.Koffer, c.koffer) << c.hour;
    d.OKBtn->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  }
}

TEST(ClientInputEdit, PanorelTakesTheClientRules) {
  platform::qt::harness::ensureApplication();
  testsupport::TempHome home;
  platform::testing::ScriptedPort port;
  // The rule set is shared by all edits of the process. It starts as the configurator's, so the
  // change seen below can only come from building the main window, which happens even though the
  // library path leads nowhere.
  shell::setEditRuleSet(shell::EditRuleSet::Configurator);
  {
    visu::TPanorelMainF::Options options;
    options.ProgramDir = home.path() + "/";
    options.LibraryPath = home.path() + "/fehlt.so";
    visu::TPanorelMainF main(port, options);
  }
  EXPECT_EQ(shell::editRuleSet(), shell::EditRuleSet::Client);

  struct Case {
    int mode, maxLen;
    const char* typed;
    const char* text;
    bool cut;
  };
  const Case cases[] = {
      {45, 0, "ab:c-d e", "ab:c-d e", false}, {13, 0, "a-b c", "a-b c", false},
      {12, 0, "1ab-c", "abc", false},  // as in the configuration program
      {45, 4, "abcdef", "abcd", true},        {6, 3, "12345", "123", true},
  };
  for (const Case& c : cases) {
    shell::TExtInpEdt edit;
    QObject receiver;
    edit.Init(1, c.maxLen, c.mode, 1, &receiver);
    QSignalSpy notices(&edit, &shell::TExtInpEdt::inputCheck);
    edit.show();
    edit.setFocus();
    QTest::keyClicks(&edit, QString::fromUtf8(c.typed));
    EXPECT_EQ(edit.text().toStdString(), c.text) << c.mode << " " << c.typed;
    bool sawCut = false;
    // A notice with 2 as its second argument says that input was cut at the maximum length; a
    // maximum of 0 sets no limit.
    for (const QList<QVariant>& n : notices) sawCut |= n.at(1).toInt() == 2;
    EXPECT_EQ(sawCut, c.cut) << c.mode << " " << c.typed;
    EXPECT_TRUE(edit.CheckInp() || c.mode == 12) << c.mode;
  }
  // Put back so that tests running later in this process do not inherit the client's rules.
  shell::setEditRuleSet(shell::EditRuleSet::Configurator);
}

}  // namespace

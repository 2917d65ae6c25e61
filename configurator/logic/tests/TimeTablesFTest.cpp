// The object editor's execution settings and page "Zeit-Tabelle", the
// presence simulation and the macro times, driven through their controls.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFontMetrics>
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "configurator/logic/AnwSimF.h"
#include "configurator/logic/HardwarePanel.h"
#include "configurator/logic/MakroTimesF.h"
#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/TimeTablePage.h"
#include "configurator/logic/core/PresenceTables.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/logic/tests/DialogFixture.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectWriter.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/controls/ClockInpE.h"

namespace logic::testing {
namespace {

using Texts = std::vector<std::string>;
namespace harness = platform::qt::harness;

// Returns the entries of a box in their order, so that a test can compare the whole list or its
// ends.
QStringList items(QComboBox* box) {
  QStringList l;
  for (int i = 0; i < box->count(); ++i) l << box->itemText(i);
  return l;
}

// Design rows count the heading as row 0, while QTableWidget counts from the first row below it,
// hence the minus one. A cell without an item reads as an empty string, the same as a cell holding
// empty text.
QString cellOf(QTableWidget* g, int designRow, int column) {
  const QTableWidgetItem* item = g->item(designRow - 1, column);
  return item ? item->text() : QString();
}

// Keeps one object editor open at a time in form. The members mask and withHardware are read by
// open, so a test sets them before it calls open.
class TimeTableF : public DialogFixture {
 public:
  // Builds a new editor for the named object and destroys the one held before. Pointers to widgets
  // of the earlier editor are invalid after this call and have to be looked up again.
  TObjDefF& open(const char* name) {
    ObjDefPageFactories pages;
    pages.timeTable = TimeTablePageFactory();
    if (withHardware) pages.hardware = HardwarePanelFactory();
    form = std::make_unique<TObjDefF>(*project, port, pages);
    form->AktObj = &Obj(*project, name);
    form->AccessMask = mask;
    form->DefStart = {0, 2, 0, "", ' '};
    return show(form);
  }
  // Finds the page by its widget name and casts it to its class, because the tests call
  // SteGridSelectCell on it directly.
  TTimeTablePage& page() {
    auto* p = dynamic_cast<TTimeTablePage*>(c<QWidget>("TimeTabPg"));
    EXPECT_NE(p, nullptr);
    return *p;
  }
  // Asks for the visibility of the tab and not of the page widget: a page behind another tab is
  // not visible although the user can choose it.
  bool pageShown() {
    QTabWidget* tabs = form->pages();
    return tabs->isTabVisible(tabs->indexOf(&page()));
  }
  void enterPage() { form->pages()->setCurrentWidget(&page()); }
  // Opens the cell's editor, puts the text in and leaves it for another cell.
  void edit(int column, int designRow, const QString& text) {
    // The cell has to be selected first, since that opens its editor. The last call selects the
    // weekday cell of the next row, which makes the grid take over the text and leaves that cell
    // as the selected one.
    page().SteGridSelectCell(column, designRow);
    if (column == 0) c<QComboBox>("ValCB")->setCurrentText(text);
    if (column == 1) c<QComboBox>("TagCB")->setCurrentText(text);
    if (column == 2) c<shell::TClockInpE>("ClockEdt")->SetText(text);
    if (column == 3) c<shell::TClockInpE>("DauerEdt")->SetText(text);
    page().SteGridSelectCell(1, designRow + 1);
  }
  // Builds the project source in memory. The random generator starts from a fixed seed, so its
  // part of the result is the same in every run.
  std::string save() {
    format::HeaderRandom random(5);
    return model::BuildProjectSource(*project, "/data/Haus.SPG", false, random, 1781000000);
  }
  std::int32_t mask = 0;
  bool withHardware = false;
  std::unique_ptr<TObjDefF> form;
};

TEST_F(TimeTableF, IntervalAndEventsAreStoredAsTheirCodes) {
  model::TPSObj& abend = Obj(*project, "Abend");
  // Neither value is one the editor writes back. An interval of 3 is shown as the entry for 4 and
  // stored as 4 on OK. The event value 0x8005 loses its top bit and becomes 5.
  abend.ExecTime = 3;
  abend.ExecEvent = 0x8005;
  open("Abend");
  EXPECT_EQ(c<QComboBox>("SWCB")->currentText(), "4 x je Sekunde");
  EXPECT_TRUE(c<QCheckBox>("InputExecCB")->isChecked());
  EXPECT_FALSE(c<QCheckBox>("ChangeExecCB")->isChecked());
  click("OKBtn");
  EXPECT_EQ(abend.ExecTime, 4);
  EXPECT_EQ(abend.ExecEvent, 5);
  const std::string source = save();
  // The line end belongs to the searched text, so a longer number beginning with 4 would not
  // match.
  EXPECT_NE(source.find("ETI=4\r\n"), std::string::npos);
  EXPECT_NE(source.find("EXE=5\r\n"), std::string::npos);

  // "Senden auch ohne Änderung" for actuators, "Ausführen bei Empfang" for sensors.
  open("Flurlicht");
  // isHidden is asked because it tells whether the box itself was hidden. isVisible would also be
  // false for a box that lies on a tab not in front.
  EXPECT_FALSE(c<QCheckBox>("SendAssignCB")->isHidden());
  EXPECT_TRUE(c<QCheckBox>("ReceiveExecCB")->isHidden());
  click("CancelBtn");
  open("Tuer");
  EXPECT_TRUE(c<QCheckBox>("SendAssignCB")->isHidden());
  EXPECT_FALSE(c<QCheckBox>("ReceiveExecCB")->isHidden());
  click("CancelBtn");

  // The remaining steps go both ways between text and code: 16384 is shown as the change of day,
  // the choice of every minute stores 256, and the change of day chosen again stores 16384.
  abend.ExecTime = 16384;
  open("Abend");
  EXPECT_EQ(c<QComboBox>("SWCB")->currentText(), "bei Tageswechsel");
  select("SWCB", "jede Minute");
  click("OKBtn");
  EXPECT_EQ(abend.ExecTime, 256);
  open("Abend");
  select("SWCB", "bei Tageswechsel");
  click("OKBtn");
  EXPECT_EQ(abend.ExecTime, 16384);
}

TEST_F(TimeTableF, TheChangeWarningOnceAndTheButtonQuestion) {
  // That the warning was given is remembered beyond a single dialog. Resetting it keeps this test
  // independent of tests that ran before it in the same process.
  ResetChangeExecWarning();
  open("Abend");
  auto* change = c<QCheckBox>("ChangeExecCB");
  harness::mouseClick(change);
  harness::mouseClick(change);  // off: nothing
  harness::mouseClick(change);  // on again: warned before
  EXPECT_EQ(port.warnings(), Texts{kChangeExecWarning});
  click("OKBtn");
  // The three clicks end with the box checked. Masking the value compares this one bit and leaves
  // the other events out of the test.
  EXPECT_EQ(Obj(*project, "Abend").ExecEvent & kExecOnChange, kExecOnChange);

  model::TPSObj& knopf = Obj(*project, "Pruefung");
  // Turns the object into a button whose event value 4 makes the input box start checked, so that
  // the first click below is an attempt to uncheck it.
  knopf.ObjTyp = "Knopf";
  knopf.ObjArt = 'B';
  knopf.ExecEvent = 4;
  open("Pruefung");
  form->pages()->setCurrentIndex(0);  // the box is on "Allgemein"
  harness::processEvents();
  auto* input = c<QCheckBox>("InputExecCB");
  ASSERT_TRUE(input->isChecked());
  // The answer must be there before the click, because the question is asked while the click is
  // handled. Both attempts ask: No restores the check mark, Yes lets it go.
  port.answer(false);
  harness::mouseClick(input);
  EXPECT_TRUE(input->isChecked()) << "No checks it again";
  port.answer(true);
  harness::mouseClick(input);
  EXPECT_FALSE(input->isChecked());
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::YesNo),
            (Texts{kButtonInputQuestion, kButtonInputQuestion}));
}

TEST_F(TimeTableF, TheSwitchingTimesOfASwitch) {
  model::TPSObj& licht = Obj(*project, "Flurlicht");
  // A stored line has four fields separated by semicolons: value, weekday, time and duration. The
  // object owns its list through the unique_ptr.
  licht.TimeTabList = std::make_unique<Texts>(Texts{"an;Montag;07:00:00;00:10:00"});
  open("Flurlicht");
  ASSERT_TRUE(pageShown());
  enterPage();
  QTableWidget* grid = c<QTableWidget>("SteGrid");
  EXPECT_EQ(grid->columnCount(), 4) << "a switch has a duration";
  EXPECT_EQ(cellOf(grid, 1, 3), "00:10:00");
  EXPECT_EQ(items(c<QComboBox>("ValCB")), (QStringList{"aus", "an"}));
  // "aus" without a duration.
  edit(0, 1, "aus");
  // Choosing this value emptied the duration 00:10:00 in the same row. The duration cell then
  // refuses to open an editor and reports an error instead.
  EXPECT_EQ(cellOf(grid, 1, 3), "");
  page().SteGridSelectCell(3, 1);
  EXPECT_EQ(port.errors(), Texts{kNoOffDuration});
  EXPECT_FALSE(c<QWidget>("DauerEdt")->isVisible());
  // A sunrise, a bad time, a row without time, one without a value.
  edit(1, 2, "Sonntag");
  edit(2, 2, "SA");
  EXPECT_EQ(cellOf(grid, 2, 2), "Sonnenaufgang");
  page().SteGridSelectCell(2, 2);
  EXPECT_TRUE(c<shell::TClockInpE>("ClockEdt")->Text().startsWith("SA")) << "the editor shows the short form";
  c<shell::TClockInpE>("ClockEdt")->SetText("1");
  page().SteGridSelectCell(1, 1);
  // The port collects its messages, so the expected list still begins with the error about the
  // duration from above.
  EXPECT_EQ(port.errors(), (Texts{kNoOffDuration, kInvalidClock}));
  EXPECT_EQ(cellOf(grid, 2, 2), "Sonnenaufgang") << "the cell keeps its text";
  // The refused editor stays on its cell with the text until Escape drops it.
  EXPECT_TRUE(c<QWidget>("ClockEdt")->isVisible());
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(grid->currentColumn(), 2);
  // Without Escape the wrong text would hold the editor on this cell, and the edits of row 3 that
  // follow would be refused.
  QTest::keyClick(c<shell::TClockInpE>("ClockEdt"), Qt::Key_Escape);
  EXPECT_FALSE(c<QWidget>("ClockEdt")->isVisible());
  edit(0, 3, "an");
  edit(1, 3, "Freitag");
  click("OKBtn");
  // Row 1 is kept with an empty duration. Row 2 has no value and gets a blank in its place. Row 3
  // has a value and a weekday but no time, so it is left out.
  EXPECT_EQ(*licht.TimeTabList, (Texts{"aus;Montag;07:00:00;", " ;Sonntag;Sonnenaufgang;"}));
  // Storing switching times also enters their system variable in the object, besides filling the
  // list.
  EXPECT_NE(licht.SysVars.find(kTimeTableSysVar), std::string::npos);
}

TEST_F(TimeTableF, ValuesByValueCodeAndThePageByKind) {
  // A number with a value range and a switching time.
  model::TPSObj& zaehler = Obj(*project, "Zaehler");
  // The part above 40000 is the highest value offered here: 40050 gives the numbers 0 to 50, which
  // are 51 entries.
  zaehler.ValCode = 40050;
  zaehler.TimeTabList = std::make_unique<Texts>(Texts{"10;Montag;07:00:00;"});
  open("Zaehler");
  QStringList v = items(c<QComboBox>("ValCB"));
  ASSERT_EQ(v.size(), 51);
  EXPECT_EQ(v.front(), "0");
  EXPECT_EQ(v.back(), "50");
  EXPECT_EQ(c<QTableWidget>("SteGrid")->columnCount(), 3);
  click("CancelBtn");

  open("Sollwert");
  v = items(c<QComboBox>("ValCB"));
  // From 6,0 to 30,0 in steps of 0,5 there are 48 steps and therefore 49 entries. The decimal sign
  // is a comma.
  ASSERT_EQ(v.size(), 49);
  EXPECT_EQ(v.front(), "6,0");
  EXPECT_EQ(v[1], "6,5");
  EXPECT_EQ(v.back(), "30,0");
  click("CancelBtn");

  // A macro: no value column; the value is stored as a blank.
  open("Abend");
  // The column is hidden, not removed, so weekday and time keep the column numbers 1 and 2 that
  // they have for other objects.
  EXPECT_TRUE(c<QTableWidget>("SteGrid")->isColumnHidden(0));
  enterPage();
  page().SteGridSelectCell(0, 1);
  EXPECT_TRUE(c<QWidget>("TagCB")->isVisible()) << "column 0 goes on to the weekday";
  c<QComboBox>("TagCB")->setCurrentText("Montag-Freitag");
  page().SteGridSelectCell(2, 1);
  c<shell::TClockInpE>("ClockEdt")->SetText("06:30:00");
  page().SteGridSelectCell(1, 2);
  click("OKBtn");
  EXPECT_EQ(*Obj(*project, "Abend").TimeTabList, Texts{" ;Montag-Freitag;06:30:00;"});

  // A text object shows the page only with lines; a sensor not while empty.
  Obj(*project, "Laufschrift").ObjTyp = "Zeichen";
  open("Laufschrift");
  EXPECT_FALSE(pageShown());
  click("CancelBtn");
  Obj(*project, "Tuer").TimeTabList = std::make_unique<Texts>();
  open("Tuer");
  // The page's own answer and the state of the tab are checked separately, since the editor has to
  // carry over the one to the other.
  EXPECT_FALSE(page().shown());
  EXPECT_FALSE(pageShown());
}

TEST_F(TimeTableF, DeletingAndTheAccessLock) {
  model::TPSObj& licht = Obj(*project, "Flurlicht");
  licht.TimeTabList =
      std::make_unique<Texts>(Texts{"an;Montag;07:00:00;", "aus;Montag;08:00:00;", "an;Dienstag;07:00:00;"});
  open("Flurlicht");
  enterPage();
  QTableWidget* grid = c<QTableWidget>("SteGrid");
  // The grid has 13 rows below the heading, which are 14 when the heading is counted as a design
  // row.
  EXPECT_EQ(grid->rowCount(), 13);
  page().SteGridSelectCell(1, 1);
  click("DelBtn");
  // The selected first row is gone and the second, with 08:00:00, has moved up into its place.
  EXPECT_EQ(cellOf(grid, 1, 2), "08:00:00");
  EXPECT_EQ(grid->rowCount(), 13) << "fourteen rows stay";
  port.answer(false);
  click("DelAllBtn");
  EXPECT_EQ(cellOf(grid, 1, 2), "08:00:00") << "cancelled";
  port.answer(true);
  click("DelAllBtn");
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::YesNo),
            (Texts{kDeleteAllEntries, kDeleteAllEntries}));
  click("OKBtn");
  // The list is emptied but still exists, so it can be dereferenced here.
  EXPECT_TRUE(licht.TimeTabList->empty());

  // The mask takes effect when the editor is opened, so it is set first. With this bit the page
  // can still be entered, but the grid and both delete buttons are disabled.
  mask = 0x80;
  open("Flurlicht");
  enterPage();
  EXPECT_FALSE(c<QTableWidget>("SteGrid")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("DelBtn")->isEnabled());
  EXPECT_FALSE(c<QPushButton>("DelAllBtn")->isEnabled());
}

// Works like the fixture above for the presence simulation, with seven columns. Its last action in
// an edit also processes events, as this window is a dialog of its own.
class AnwSimF : public DialogFixture {
 public:
  void SetUp() override {
    DialogFixture::SetUp();
    // The weekday list belongs to the project, so it is filled after the base class has done its
    // setup and before a window is opened.
    model::InitWeekdayList(*project);
  }
  TAnwSimF& open() {
    form = std::make_unique<TAnwSimF>(*project, port);
    return show(form);
  }
  QTableWidget* grid() { return c<QTableWidget>("SteGrid"); }
  shell::TClockInpE* clock(const char* name) { return c<shell::TClockInpE>(name); }
  // Opens the cell's editor, puts the text in and leaves it for the weekday
  // cell of the next row.
  void edit(int column, int designRow, const QString& text) {
    form->SteGridSelectCell(column, designRow);
    // The names stand in the order of the grid columns, since the column number is the index. A
    // change of the columns needs the same change here.
    static const char* const editors[] = {"TagCB", "ClockVonEdt", "ClockBisEdt", "ObjCB",
                                          "ValCB", "DauerVonEdt", "DauerBisEdt"};
    // The cast gives null for anything but a combo box. Those editors are clock fields, which take
    // their text through SetText.
    if (auto* box = qobject_cast<QComboBox*>(c<QWidget>(editors[column])))
      box->setCurrentText(text);
    else
      clock(editors[column])->SetText(text);
    leave(designRow);
  }
  // Separate from edit, so that a test can look at or fill an open editor itself and then commit
  // it in the same way.
  void leave(int designRow) {
    form->SteGridSelectCell(0, designRow + 1);
    harness::processEvents();
  }
  std::unique_ptr<TAnwSimF> form;
};

TEST_F(AnwSimF, RowsEnteredAreSavedAndShownAgain) {
  open();
  EXPECT_EQ(grid()->rowCount(), 15);
  edit(0, 1, "Montag");
  edit(1, 1, "SA");
  edit(3, 1, "Flurlicht");
  edit(4, 1, "an");
  edit(5, 1, "00:30:00");
  edit(0, 2, "T\u00e4glich");
  edit(1, 2, "18:00:00");
  edit(3, 2, "Markise");  // no action: dropped
  click("btOK");
  // Seven fields are stored: weekday, from, to, device, action and two durations. The short form
  // SA was written out as Sonnenaufgang. The second row had a weekday, a time and a device but no
  // action, so just one line remains.
  EXPECT_EQ(project->AnwSimList, Texts{"Montag;Sonnenaufgang;;Flurlicht;an;00:30:00;"});
  EXPECT_TRUE(project->ProjectChanged);

  open();
  // Reopening reads the saved line. The cell holds the long word, while its editor shows the short
  // form again.
  form->SteGridSelectCell(1, 1);
  EXPECT_TRUE(clock("ClockVonEdt")->Text().startsWith("SA"));
  EXPECT_EQ(cellOf(grid(), 1, 3), "Flurlicht");
}

// A duration typed into an empty table shows whole (the columns are fitted
// once, as the window opens).
TEST_F(AnwSimF, ADurationTypedLaterShowsWhole) {
  open();
  edit(5, 1, "00:30:00");
  edit(6, 1, "01:00:00");
  const QFontMetrics metrics = grid()->fontMetrics();
  // The text width is measured in the font of the grid. Six pixels more are demanded, so that the
  // text does not touch the edges of its cell.
  for (int column : {5, 6})
    EXPECT_GE(grid()->columnWidth(column), metrics.horizontalAdvance(cellOf(grid(), 1, column)) + 6)
        << column;
}

TEST_F(AnwSimF, TheToTimeMustFollowTheFromTime) {
  // Row 1 begins at sunset and row 2 at a clock time, so both kinds of comparison can be tried in
  // one window.
  project->AnwSimList = {"Montag;Sonnenuntergang;;Flurlicht;an;00:30:00;",
                         "Montag;18:00:00;;Flurlicht;an;00:30:00;"};
  open();
  form->SteGridSelectCell(2, 1);
  clock("ClockBisEdt")->SetText("SA");
  leave(1);
  EXPECT_EQ(port.errors(), Texts{kSunsetToSunrise});
  EXPECT_EQ(cellOf(grid(), 1, 2), "") << "the cell stays";
  EXPECT_TRUE(clock("ClockBisEdt")->isVisible()) << "the editor stays open";
  // The refused input is replaced in the editor by a fixed text, while the cell itself stays
  // empty. The current cell is given in grid counting, so row 0 is design row 1.
  EXPECT_EQ(clock("ClockBisEdt")->Text(), kRefusedToText);
  EXPECT_EQ(grid()->currentRow(), 0);
  EXPECT_EQ(grid()->currentColumn(), 2);
  // Left by Tab: no move to the next column either.
  clock("ClockBisEdt")->SetText("SA");
  QTest::keyClick(clock("ClockBisEdt"), Qt::Key_Tab);
  harness::processEvents();
  // Each refused attempt gives one message: the first by choosing another cell, the second by Tab.
  EXPECT_EQ(port.errors().size(), 2u);
  EXPECT_TRUE(clock("ClockBisEdt")->isVisible());
  EXPECT_FALSE(c<QWidget>("ObjCB")->isVisible());
  EXPECT_EQ(grid()->currentColumn(), 2);
  EXPECT_EQ(cellOf(grid(), 1, 2), "");
  port.clear();
  // A clock time not after the from time (the engine would never switch it).
  form->SteGridSelectCell(2, 2);
  // 17:00:00 lies before the start at 18:00:00 and is refused. The later 22:00:00 is accepted and
  // replaces the text left in the editor.
  clock("ClockBisEdt")->SetText("17:00:00");
  leave(2);
  EXPECT_EQ(port.errors(), Texts{kSunsetToSunrise});
  EXPECT_EQ(cellOf(grid(), 2, 2), "");
  edit(2, 2, "22:00:00");
  EXPECT_EQ(cellOf(grid(), 2, 2), "22:00:00");
  // Nor may the from time move behind the to time.
  edit(1, 2, "23:00:00");
  // A start of 23:00:00 would lie after the end at 22:00:00, so the cell keeps 18:00:00 and a
  // second error is counted since the last clear.
  EXPECT_EQ(cellOf(grid(), 2, 1), "18:00:00");
  EXPECT_EQ(port.errors().size(), 2u);

  // The opposite order, from sunrise to sunset, is allowed. A new window starts from this list
  // without the editor that was refused before.
  project->AnwSimList = {"Montag;Sonnenaufgang;;Flurlicht;an;00:30:00;"};
  port.clear();
  open();
  edit(2, 1, "SU");
  EXPECT_TRUE(port.errors().empty());
  click("btOK");
  EXPECT_EQ(project->AnwSimList, Texts{"Montag;Sonnenaufgang;Sonnenuntergang;Flurlicht;an;00:30:00;"});
}

TEST_F(AnwSimF, ActionsAndDurationsFollowTheDevice) {
  // As with the switching times, the part above 40000 is the highest value: 40100 gives 101
  // entries and 40255 further down gives 256.
  Obj(*project, "Dimmer").ValCode = 40100;
  project->AnwSimList = {"Montag;18:00:00;;Dimmer;50;00:30:00;01:00:00",
                         "Montag;18:00:00;;Dimmer;50;00:30:00;01:00:00"};
  open();
  EXPECT_EQ(items(c<QComboBox>("ObjCB")), (QStringList{"Dielenlicht", "Dimmer", "Flurlicht", "Haustuer",
                                                       "Keller_Licht", "Markise", "Sollwert"}));
  form->SteGridSelectCell(4, 1);
  QStringList v = items(c<QComboBox>("ValCB"));
  ASSERT_EQ(v.size(), 101);
  EXPECT_EQ(c<QComboBox>("ValCB")->currentText(), "50");
  // The code is changed while the window is open. Selecting the action cell of the other row
  // offers the new range, so the entries are made on selection and not once at opening.
  Obj(*project, "Dimmer").ValCode = 40255;
  form->SteGridSelectCell(4, 2);
  EXPECT_EQ(items(c<QComboBox>("ValCB")).size(), 256);
  leave(2);
  // Another device empties the action; the device code 1300 the durations.
  edit(3, 1, "Flurlicht");
  // A different device clears the action, because 50 belonged to the dimmer. The duration stays,
  // as this device can use one.
  EXPECT_EQ(cellOf(grid(), 1, 4), "");
  EXPECT_EQ(cellOf(grid(), 1, 5), "00:30:00");
  edit(3, 2, "Markise");
  EXPECT_EQ(cellOf(grid(), 2, 4), "");
  EXPECT_EQ(cellOf(grid(), 2, 5), "");
  EXPECT_EQ(cellOf(grid(), 2, 6), "");
  form->SteGridSelectCell(4, 2);
  // This device has named positions in place of numbers. The list follows the device now in row 2,
  // not the one loaded at opening.
  EXPECT_EQ(items(c<QComboBox>("ValCB")), (QStringList{"oben", "halb offen", "ganz unten"}));
  leave(2);
  // The same device again keeps the action.
  edit(4, 1, "an");
  edit(3, 1, "Flurlicht");
  EXPECT_EQ(cellOf(grid(), 1, 4), "an");
}

// A shutter moves to the positions its statements set.
TEST_F(AnwSimF, AShutterOffersItsPositions) {
  // The object is put together by hand with a range up to 100. All positions from 0 to 100 are
  // expected, which makes 101 entries.
  model::TPSObj& rollo = *model::AddNewObject(*project, "Rollo", true, false);
  rollo.ObjArt = 'N';
  rollo.ObjTyp = "Jalousie";
  rollo.ValCode = 32;
  rollo.DevCode = 1302;
  rollo.HdwTyp = 1;
  rollo.maxVal = 100;
  open();
  edit(0, 1, "Montag");
  edit(1, 1, "18:00:00");
  edit(3, 1, "Rollo");
  form->SteGridSelectCell(4, 1);
  auto* actions = c<QComboBox>("ValCB");
  ASSERT_TRUE(actions->isVisible());
  const QStringList v = items(actions);
  ASSERT_EQ(v.size(), 101);
  EXPECT_EQ(v.front(), "0");
  EXPECT_EQ(v.back(), "100");
  actions->setCurrentText("100");
  leave(1);
  click("btOK");
  // Both durations stay empty, and the row is still complete enough to be saved.
  EXPECT_EQ(project->AnwSimList, Texts{"Montag;18:00:00;;Rollo;100;;"});
  format::HeaderRandom random(5);
  const std::string source = model::BuildProjectSource(*project, "/data/Haus.SPG", false, random, 1781000000);
  EXPECT_NE(source.find(";Rollo;100;"), std::string::npos) << "compiled as the position";
}

TEST_F(AnwSimF, TabTheLastRowAndDeleting) {
  project->AnwSimList = {"Montag;18:00:00;;Flurlicht;an;00:30:00;",
                         "Dienstag;18:00:00;;Flurlicht;an;00:30:00;"};
  open();
  // Moving the current cell is enough to open the editor of the last column. From there Tab wraps
  // to the weekday cell of the next row.
  grid()->setCurrentCell(0, 6);
  ASSERT_TRUE(clock("DauerBisEdt")->isVisible());
  QTest::keyClick(clock("DauerBisEdt"), Qt::Key_Tab);
  harness::processEvents();
  EXPECT_EQ(grid()->currentRow(), 1);
  EXPECT_EQ(grid()->currentColumn(), 0);
  EXPECT_TRUE(c<QWidget>("TagCB")->isVisible());
  // The last row appends one.
  const int rows = grid()->rowCount();
  form->SteGridSelectCell(0, rows);
  EXPECT_EQ(grid()->rowCount(), rows + 1);
  // Deleting keeps the number of rows.
  form->SteGridSelectCell(0, 1);
  click("DelBtn");
  // The rows below move up and the grid stays as long as before, so rows + 1 is expected again.
  EXPECT_EQ(grid()->rowCount(), rows + 1);
  EXPECT_EQ(cellOf(grid(), 1, 0), "Dienstag");
  click("btOK");
  EXPECT_EQ(project->AnwSimList, Texts{"Dienstag;18:00:00;;Flurlicht;an;00:30:00;"});
}

TEST_F(AnwSimF, MacroTimes) {
  // A macro time has three fields: weekday, time and macro name.
  project->MakroTimeList = {"Montag;07:00:00;Abend"};
  auto times = std::make_unique<TMakroTimesF>(*project, port);
  show(times);
  QTableWidget* g = c<QTableWidget>("SteGrid");
  EXPECT_EQ(g->rowCount(), 11);
  EXPECT_TRUE(items(c<QComboBox>("MakroCB")).contains("Abend"));
  EXPECT_FALSE(items(c<QComboBox>("MakroCB")).contains("Flurlicht")) << "an actuator";
  times->SteGridSelectCell(1, 1);
  EXPECT_EQ(c<shell::TClockInpE>("ClockEdt")->Text(), "07:00:00");
  // The menu entry is found by its object name and acts on the time editor that is open. The cell
  // takes over the text when the next cell is selected.
  c<QMenu>("SunMenu")->findChild<QAction*>("Sunset")->trigger();
  times->SteGridSelectCell(0, 2);
  EXPECT_EQ(cellOf(g, 1, 1), "Sonnenuntergang");
  c<QComboBox>("TagCB")->setCurrentText("Sonntag");
  times->SteGridSelectCell(1, 2);
  c<shell::TClockInpE>("ClockEdt")->SetText("1");
  // The text is not a complete time, so the move to the macro column is refused. The same call is
  // repeated below after the correction and then opens the macro list.
  times->SteGridSelectCell(2, 2);
  EXPECT_EQ(port.errors(), Texts{kInvalidClock});
  EXPECT_FALSE(c<QWidget>("MakroCB")->isVisible()) << "the time editor stays until the time is good";
  c<shell::TClockInpE>("ClockEdt")->SetText("06:15:00");
  times->SteGridSelectCell(2, 2);
  c<QComboBox>("MakroCB")->setCurrentText("Morgen");
  times->SteGridSelectCell(0, 3);
  click("CloseBtn");
  EXPECT_EQ(project->MakroTimeList, (Texts{"Montag;Sonnenuntergang;Abend", "Sonntag;06:15:00;Morgen"}));
}

// Opening the editor of the same object again shows its page again, with
// or without an OK in between.
TEST_F(TimeTableF, ThePageIsThereOnEverySecondOpening) {
  withHardware = true;
  // The names are copied before any editor opens, so the loop does not walk through ObjList while
  // OK writes to the project. Objects of kind M are left out.
  std::vector<std::string> names;
  for (const auto& e : project->ObjList)
    if (e.obj->ObjArt != 'M') names.push_back(e.text);
  for (const std::string& n : names) {
    const char* name = n.c_str();
    open(name);
    // The first opening is the reference. Pages may be shown or not depending on the object, but
    // the later openings must agree with it.
    const bool first = pageShown();
    click("CancelBtn");
    open(name);
    EXPECT_EQ(pageShown(), first) << name << " after Abbrechen";
    click("OKBtn");
    open(name);
    EXPECT_EQ(pageShown(), first) << name << " after OK";
    click("CancelBtn");
  }
}

// The three time grids share one grid: what a user does to its cells goes
// the same way in each.
class TimeGridF : public TimeTableF {
 public:
  // Describes what differs between the three windows, so that one test body can run on each. The
  // column numbers differ because the object editor has a value column in front of the weekday.
  struct Window {
    const char* what;
    int day, clock;  // the weekday and a time-of-day column
    const char* clockEdit;
    const char* ok;
    const char* dayAfterTab;  // what the weekday cell holds first for a filled row
  };
  void SetUp() override {
    TimeTableF::SetUp();
    model::InitWeekdayList(*project);
  }
  QDialog& openWindow(const Window& w) {
    // A window is held either in form or in dialog, depending on its kind. Both are released
    // before the lists are filled anew, so no earlier window is left working on them.
    dialog.reset();
    form.reset();
    const std::string what = w.what;
    if (what == "Zeit-Tabelle") {
      // The three windows start with the same two rows in weekday and time: Montag 07:00:00 and
      // Dienstag 08:00:00. The tests compare these times whichever window is open.
      Obj(*project, "Flurlicht").TimeTabList =
          std::make_unique<Texts>(Texts{"an;Montag;07:00:00;", "aus;Dienstag;08:00:00;"});
      open("Flurlicht");
      enterPage();
      return *form;
    }
    if (what == "Anwesenheitssimulation") {
      project->AnwSimList = {"Montag;07:00:00;;Flurlicht;an;00:30:00;",
                             "Dienstag;08:00:00;;Flurlicht;an;00:30:00;"};
      auto d = std::make_unique<TAnwSimF>(*project, port);
      dialog = std::move(d);
    } else {
      project->MakroTimeList = {"Montag;07:00:00;Abend", "Dienstag;08:00:00;Morgen"};
      dialog = std::make_unique<TMakroTimesF>(*project, port);
    }
    return show(dialog);
  }
  QTableWidget* grid() { return c<QTableWidget>("SteGrid"); }
  // A mouse click on a cell, as the user makes it.
  void clickCell(int designRow, int column) {
    QTableWidget* g = grid();
    // visualRect gives the cell in coordinates of the viewport, so the click is sent to the
    // viewport and not to the table. Events are processed before the test goes on.
    const QRect r = g->visualRect(g->model()->index(designRow - 1, column));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
    harness::processEvents();
  }
  std::unique_ptr<QDialog> dialog;
};

const TimeGridF::Window kGridWindows[] = {
    {"Zeit-Tabelle", 1, 2, "ClockEdt", "OKBtn", "Montag"},
    {"Anwesenheitssimulation", 0, 1, "ClockVonEdt", "btOK", "Montag"},
    {"Makrozeiten", 0, 1, "ClockEdt", "CloseBtn", "Montag"},
};

TEST_F(TimeGridF, AWrongTimeKeepsItsEditorAndTheWindow) {
  for (const Window& w : kGridWindows) {
    SCOPED_TRACE(w.what);
    port.clear();
    QDialog& d = openWindow(w);
    // Row 2 holds 08:00:00. Row 1 stays free as the other cell to click while the wrong text is in
    // the editor.
    clickCell(2, w.clock);
    auto* clock = c<shell::TClockInpE>(w.clockEdit);
    ASSERT_TRUE(clock->isVisible());
    clock->SetText("1");
    QTest::keyClick(clock, Qt::Key_Return);
    harness::processEvents();
    EXPECT_TRUE(d.isVisible()) << "Return stays in the grid";
    ASSERT_EQ(port.errors(), Texts{kInvalidClock}) << "one message naming the form";
    EXPECT_NE(std::string(kInvalidClock).find("hh:mm:ss"), std::string::npos);
    EXPECT_TRUE(clock->isVisible()) << "the editor sits on its cell";
    EXPECT_TRUE(clock->Text().startsWith("1")) << clock->Text().toStdString();
    EXPECT_EQ(grid()->currentRow(), 1);
    EXPECT_EQ(grid()->currentColumn(), w.clock);
    EXPECT_EQ(cellOf(grid(), 2, w.clock), "08:00:00");
    // Another cell or OK while the text is wrong: refused again, nothing lost.
    clickCell(1, w.day);
    EXPECT_EQ(port.errors().size(), 2u);
    EXPECT_TRUE(clock->isVisible());
    EXPECT_EQ(grid()->currentRow(), 1);
    // OK has to pass the open editor first. As its text is still wrong, the window stays and a
    // third error is counted.
    click(w.ok);
    EXPECT_TRUE(d.isVisible()) << "OK waits for a good time";
    EXPECT_EQ(port.errors().size(), 3u);
    // Corrected, Return writes the cell and closes only the editor.
    clock->SetText("09:15:00");
    QTest::keyClick(clock, Qt::Key_Return);
    harness::processEvents();
    EXPECT_FALSE(clock->isVisible());
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(cellOf(grid(), 2, w.clock), "09:15:00");
    click(w.ok);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(port.errors().size(), 3u);
  }
  // In each list the time of the second row has changed and everything else is as it was loaded,
  // so the refused attempts left nothing behind.
  EXPECT_EQ(*Obj(*project, "Flurlicht").TimeTabList,
            (Texts{"an;Montag;07:00:00;", "aus;Dienstag;09:15:00;"}));
  EXPECT_EQ(project->AnwSimList,
            (Texts{"Montag;07:00:00;;Flurlicht;an;00:30:00;", "Dienstag;09:15:00;;Flurlicht;an;00:30:00;"}));
  EXPECT_EQ(project->MakroTimeList, (Texts{"Montag;07:00:00;Abend", "Dienstag;09:15:00;Morgen"}));
}

TEST_F(TimeGridF, AClickOnAnEmptyCellMakesNoRow) {
  for (const Window& w : kGridWindows) {
    SCOPED_TRACE(w.what);
    QDialog& d = openWindow(w);
    // Rows 1 and 2 are filled, so rows 4 and 5 are empty ones. Their editors are opened and left
    // again without any input.
    clickCell(4, w.day);
    EXPECT_TRUE(grid()->cellWidget(3, w.day) == nullptr);
    clickCell(5, w.day);
    clickCell(5, w.clock);
    clickCell(1, w.clock);
    // Whole rows are checked, because an editor that writes its preset on leaving could fill a
    // cell nobody typed into.
    for (int r = 3; r <= 6; ++r)
      for (int col = 0; col < grid()->columnCount(); ++col) EXPECT_EQ(cellOf(grid(), r, col), "") << r;
    // A filled cell offers its own text.
    clickCell(1, w.day);
    EXPECT_EQ(c<QComboBox>("TagCB")->currentText(), w.dayAfterTab);
    click(w.ok);
    EXPECT_FALSE(d.isVisible());
  }
  // The sizes are read after OK, which shows that the visited empty rows were not saved either.
  EXPECT_EQ(Obj(*project, "Flurlicht").TimeTabList->size(), 2u);
  EXPECT_EQ(project->AnwSimList.size(), 2u);
  EXPECT_EQ(project->MakroTimeList.size(), 2u);
}

TEST_F(TimeGridF, TheEditorIsDrawnOverItsCell) {
  for (const Window& w : kGridWindows) {
    SCOPED_TRACE(w.what);
    openWindow(w);
    auto* clock = c<shell::TClockInpE>(w.clockEdit);
    // Two filled rows and an empty one are tried, so the position cannot depend on a cell having a
    // text.
    for (int row : {1, 2, 6}) {
      clickCell(row, w.clock);
      ASSERT_TRUE(clock->isVisible());
      const QRect cellRect = grid()->visualRect(grid()->model()->index(row - 1, w.clock));
      // The cell is known in viewport coordinates and the editor in those of its parent, so the
      // corner is converted before the two are compared.
      const QPoint cellTop = grid()->viewport()->mapTo(clock->parentWidget(), cellRect.topLeft());
      EXPECT_EQ(clock->geometry().top(), cellTop.y()) << row;
      EXPECT_EQ(clock->geometry().left(), cellTop.x()) << row;
    }
    // Scrolled down: still over the cell.
    grid()->setRowCount(60);
    grid()->scrollToBottom();
    harness::processEvents();
    // Takes the row in the middle of the visible area. rowAt counts from 0, so clickCell gets one
    // more, and the check against 6 proves that the grid really moved.
    const int last = grid()->rowAt(grid()->viewport()->height() / 2);
    ASSERT_GT(last, 6);
    clickCell(last + 1, w.clock);
    const QRect cellRect = grid()->visualRect(grid()->model()->index(last, w.clock));
    EXPECT_EQ(clock->geometry().top(),
              grid()->viewport()->mapTo(clock->parentWidget(), cellRect.topLeft()).y());
    // Empties and closes the editor, so no text is waiting to be checked when the next window is
    // opened.
    clock->SetText(QString());
    QTest::keyClick(clock, Qt::Key_Escape);
  }
}

TEST_F(TimeGridF, DeletingWhileAnEditorIsOpenWritesNowhere) {
  for (const Window& w : kGridWindows) {
    SCOPED_TRACE(w.what);
    QDialog& d = openWindow(w);
    clickCell(1, w.clock);
    auto* clock = c<shell::TClockInpE>(w.clockEdit);
    // The time is typed but not yet taken over. It belongs to the row that is deleted next and
    // must not reach the row that moves into its place.
    clock->SetText("10:00:00");
    // The button as a click on it arrives: the editor keeps the focus.
    static_cast<QAbstractButton*>(c<QPushButton>("DelBtn"))->click();
    harness::processEvents();
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(cellOf(grid(), 1, w.clock), "08:00:00") << "the second row moved up, untouched";
    // Selecting another cell is the moment at which an open editor would write its text. The first
    // row still has 08:00:00 afterwards, so 10:00:00 was dropped with its row.
    clickCell(2, w.day);
    EXPECT_EQ(cellOf(grid(), 1, w.clock), "08:00:00");
    EXPECT_EQ(cellOf(grid(), 2, w.clock), "");
    click(w.ok);
    EXPECT_FALSE(d.isVisible());
  }
  // One line is left in each list, the former second row with its own time.
  EXPECT_EQ(*Obj(*project, "Flurlicht").TimeTabList, Texts{"aus;Dienstag;08:00:00;"});
  EXPECT_EQ(project->AnwSimList, Texts{"Dienstag;08:00:00;;Flurlicht;an;00:30:00;"});
  EXPECT_EQ(project->MakroTimeList, Texts{"Dienstag;08:00:00;Morgen"});
}

}  // namespace
}  // namespace logic::testing

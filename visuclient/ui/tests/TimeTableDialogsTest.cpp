// The switching-time, presence-simulation and macro-time dialogs on the
// offscreen platform, driven through their controls by name.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <memory>

#include "configurator/shell/controls/ClockInpE.h"
#include "platform/qt/testing/WidgetTesting.h"
#include "platform/qt/testing/WindowFixture.h"
#include "visuclient/core/tests/TableObjects.h"
#include "visuclient/ui/AnwSimTabF.h"
#include "visuclient/ui/MakroTimesTabF.h"
#include "visuclient/ui/ObjTimeTableF.h"

namespace {

using platform::qt::harness::control;
using platform::qt::harness::mouseClick;
using platform::qt::harness::processEvents;

// Runs the dialogs against a model filled by add and the port of the base fixture, which records
// the messages and answers the questions. The helpers act as the user does: a cell is clicked, the
// editor that opens over it is filled, and choosing another cell writes the entry back.
class TimeTableDialogs : public platform::qt::harness::WindowFixture {
 protected:
  visu::TPSObj& add(int mainIdx, const std::string& name, char kind, int valCode,
                    const std::string& states = {}, int devCode = 0) {
    return visutest::AddTableObject(model, mainIdx, name, kind, valCode, states, devCode);
  }
  QTableWidget* grid(QWidget* w) { return control<QTableWidget>(w, "SteGrid"); }
  // Rows are counted with the heading as row 0, so design row 1 is row 0 of the table widget. A
  // cell without an item reads as empty text, the same as one holding an empty string.
  QString cell(QWidget* w, int designRow, int column) {
    const QTableWidgetItem* item = grid(w)->item(designRow - 1, column);
    return item ? item->text() : QString();
  }
  // The user clicks the cell of the design row.
  void select(QWidget* w, int designRow, int column) {
    // The click goes to the viewport at the centre of the cell, as visualRect is given in viewport
    // coordinates. A failed assert here leaves only this helper; the test itself goes on.
    QTableWidget* g = grid(w);
    const QRect cellRect = g->visualRect(g->model()->index(designRow - 1, column));
    ASSERT_TRUE(cellRect.isValid()) << designRow << "," << column;
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cellRect.center());
    processEvents();
  }
  // Works only while the editor is open, that is after select on a cell it belongs to. The text
  // passes through the editor's own correction, and the cell changes once another cell is
  // selected.
  void setTime(QWidget* w, const char* name, const QString& text) {
    auto* edit = control<shell::TClockInpE>(w, name);
    ASSERT_TRUE(edit->isVisible()) << name;
    edit->SetText(text);
  }
  // The user picks the entry of the open drop-down.
  bool pick(QWidget* w, const char* name, const QString& text) {
    // Returns false when the list is closed or lacks the entry, so the caller decides whether that
    // ends the test.
    auto* box = control<QComboBox>(w, name);
    const int at = box->findText(text);
    if (!box->isVisible() || at < 0) return false;
    box->setCurrentIndex(at);
    return true;
  }
  void click(QWidget* w, const char* name) {
    auto* b = control<QPushButton>(w, name);
    ASSERT_NE(b, nullptr) << name;
    // click does nothing on a disabled button, so the tests check isEnabled separately where it
    // matters.
    b->click();
    processEvents();
  }

  visu::VisuModel model;
};

TEST_F(TimeTableDialogs, SwitchingTimesAreEditedAndSent) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  visu::TObjTimeTableF d(model, port);
  // Count, object number, then one group per entry with days, time, duration and value. 62 shows
  // as Monday to Friday, 25200 seconds as 07:00:00, and 90002, beyond the 86400 seconds of a day,
  // stands for sunset.
  d.AllData = "2;17;62&25200&0&ein;65&90002&0&aus;";
  // Reads AllData, so the text has to be set first; the dialog is shown only if this returns true.
  ASSERT_TRUE(d.FormShow());
  d.show();
  processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Schaltzeiten für Objekt"));
  ASSERT_EQ(grid(&d)->columnCount(), 4);
  // Two entries and the empty row at the end, in which the user starts a new one.
  ASSERT_EQ(grid(&d)->rowCount(), 3);
  EXPECT_EQ(cell(&d, 1, 0), "ein");
  EXPECT_EQ(cell(&d, 1, 1), "Montag-Freitag");
  EXPECT_EQ(cell(&d, 1, 2), "07:00:00");
  EXPECT_EQ(cell(&d, 2, 2), "Sonnenuntergang");
  EXPECT_EQ(cell(&d, 2, 3), "");
  expectSound(&d);

  // The time editor opens with SA/SU over its cell; it corrects an
  // impossible hour itself, and an unfinished time is refused.
  select(&d, 2, 2);
  auto* clock = control<shell::TClockInpE>(&d, "ClockEdt");
  ASSERT_TRUE(clock->isVisible());
  EXPECT_EQ(clock->Text().left(2), "SU");
  EXPECT_GE(clock->y(), grid(&d)->y());
  setTime(&d, "ClockEdt", "25:00:00");
  EXPECT_EQ(clock->Text(), "23:00:00");
  // An unfinished time is not refused while it is typed but when another cell is selected. The
  // cell then keeps its old text, and the newly chosen cell still opens its editor.
  setTime(&d, "ClockEdt", "12:3");
  select(&d, 1, 1);
  EXPECT_EQ(port.errors(), std::vector<std::string>{visu::kInvalidTime});
  EXPECT_EQ(cell(&d, 2, 2), "Sonnenuntergang");

  // Days through TagCB; no duration for "aus".
  ASSERT_TRUE(control<QComboBox>(&d, "TagCB")->isVisible());
  ASSERT_TRUE(pick(&d, "TagCB", "Sonntag"));
  // This one selection does two things: it writes the picked day into row 1, and it asks for the
  // duration of the "aus" row, which is refused with a message and no editor.
  select(&d, 2, 3);
  EXPECT_EQ(cell(&d, 1, 1), "Sonntag");
  EXPECT_EQ(port.errors().back(), visu::ObjTimeTable::kNoOffDuration);
  EXPECT_FALSE(control<QWidget>(&d, "DauerEdt")->isVisible());

  // A duration for row 1; selecting the last row appends an empty one.
  select(&d, 1, 3);
  setTime(&d, "DauerEdt", "00:30:00");
  select(&d, 3, 0);
  EXPECT_EQ(cell(&d, 1, 3), "00:30:00");
  EXPECT_EQ(grid(&d)->rowCount(), 4);
  ASSERT_TRUE(control<QComboBox>(&d, "ValCB")->isVisible());
  EXPECT_EQ(control<QComboBox>(&d, "ValCB")->count(), 2);

  click(&d, "OKBt");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The value now leads each entry, as 1 for "ein" and 0 for "aus"; Sunday is 64 and half an hour
  // 1800. The count is 2 although the grid has four rows, as the empty ones are not sent.
  EXPECT_EQ(d.AllData, "O&LICHT&2;1&64&25200&1800;0&65&90002&0;");
}

TEST_F(TimeTableDialogs, SwitchingTimeRowsAreDeleted) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  visu::TObjTimeTableF d(model, port);
  d.AllData = "2;17;62&25200&0&ein;65&90002&0&aus;";
  ASSERT_TRUE(d.FormShow());
  d.show();
  EXPECT_FALSE(control<QPushButton>(&d, "DelBtn")->isEnabled());
  // Called directly because the button is disabled without a selection and a click would have no
  // effect. The handler answers with the message that is found as the first text below.
  d.DelBtnClick();
  select(&d, 1, 0);
  EXPECT_TRUE(control<QPushButton>(&d, "DelBtn")->isEnabled());
  click(&d, "DelBtn");
  EXPECT_EQ(cell(&d, 1, 0), "aus");
  // Sets the reply before the click that raises the question. With no the table stays as it is,
  // with yes only the empty last row is left.
  port.answer(false);
  click(&d, "DelAllBtn");
  EXPECT_EQ(cell(&d, 1, 0), "aus");
  port.answer(true);
  click(&d, "DelAllBtn");
  EXPECT_EQ(grid(&d)->rowCount(), 1);
  click(&d, "OKBt");
  EXPECT_EQ(d.AllData, "O&LICHT&0");
  const std::vector<std::string> texts = port.texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0], visu::kNoEntrySelected);
  // The bytes E4 and F6 are the umlauts in Latin-1. The letters after them are no hex digits, so
  // the literal needs no split.
  EXPECT_EQ(texts[1], "Wenn Sie jetzt auf OK klicken werden alle Eintr\xE4ge gel\xF6scht.\rist das richtig?");

  // An answer that is no table opens no dialog.
  visu::TObjTimeTableF none(model, port);
  none.AllData = " ";
  EXPECT_FALSE(none.FormShow());
}

TEST_F(TimeTableDialogs, TabMovesToTheNextCellAndPastTheLastRowAppendsOne) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  visu::TObjTimeTableF d(model, port);
  d.AllData = "1;17;62&25200&0&ein;";
  ASSERT_TRUE(d.FormShow());
  d.show();
  d.activateWindow();
  select(&d, 1, 1);
  auto* days = control<QComboBox>(&d, "TagCB");
  ASSERT_TRUE(pick(&d, "TagCB", "Montag"));
  // Tab has to leave from the open editor, as the test is about what the dialog does when the key
  // is pressed there.
  days->setFocus();
  platform::qt::harness::pressKey(&d, Qt::Key_Tab);
  processEvents();
  EXPECT_EQ(cell(&d, 1, 1), "Montag") << "left by Tab, the editor wrote its cell";
  EXPECT_EQ(grid(&d)->currentColumn(), 2);
  ASSERT_TRUE(control<QWidget>(&d, "ClockEdt")->isVisible());

  // Selecting row 2 (the empty last row) appends a row; Tab from its last
  // column moves on to the appended row.
  select(&d, 2, 3);
  EXPECT_EQ(grid(&d)->rowCount(), 3);
  control<QWidget>(&d, "DauerEdt")->setFocus();
  platform::qt::harness::pressKey(&d, Qt::Key_Tab);
  processEvents();
  // The widget's own rows start at 0, so row 2 is the row that was just appended, the third of the
  // grid.
  EXPECT_EQ(grid(&d)->currentRow(), 2);
  EXPECT_EQ(grid(&d)->currentColumn(), 0);
  EXPECT_EQ(grid(&d)->rowCount(), 4) << "selected as the last row: one more";
}

TEST_F(TimeTableDialogs, StateValueThatIsNoStateRefusesOk) {
  add(17, "LICHT", 'U', 0, "1Z:aus;2Z:ein;");
  visu::TObjTimeTableF d(model, port);
  // "halb" is none of the two states. FormShow still accepts the table; the value is checked on
  // OK, which names the row, leaves the dialog open and does not touch AllData.
  d.AllData = "1;17;62&25200&0&halb;";
  ASSERT_TRUE(d.FormShow());
  EXPECT_EQ(grid(&d)->columnCount(), 3);
  d.show();
  click(&d, "OKBt");
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.AllData, "1;17;62&25200&0&halb;");
  ASSERT_EQ(port.errors().size(), 1u);
  EXPECT_NE(port.errors()[0].find("Zeile 1"), std::string::npos);
}

TEST_F(TimeTableDialogs, PresenceSimulation) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  add(18, "RADIO", 'U', 2, "1Z:aus;2Z:an;", 1200);
  add(19, "DIMMER", 'N', 0);
  visu::TAnwSimTabF d(model, port);
  // Each group names its own object first, then the days, the start and the end. 90001 shows as
  // sunrise, and an end of -1 as an empty cell.
  d.AllData = "3;17&62&90001&-1&600&-1&ein;18&127&64800&79200&0&1800&1;19&1&3600&7200&0&0&2;";
  ASSERT_TRUE(d.FormShow());
  d.show();
  processEvents();
  EXPECT_EQ(d.windowTitle(), "Anwesenheitssimulation");
  EXPECT_TRUE(control<QLabel>(&d, "InfoLbl")->text().contains(QStringLiteral("geändert werden. Es")));
  EXPECT_EQ(cell(&d, 1, 1), "Sonnenaufgang");
  EXPECT_EQ(cell(&d, 1, 2), "");
  EXPECT_EQ(cell(&d, 2, 3), "RADIO");
  expectSound(&d);

  select(&d, 2, 5);
  EXPECT_EQ(port.errors(), std::vector<std::string>{visu::AnwSimTable::kNoDuration});
  select(&d, 3, 4);
  EXPECT_FALSE(control<QComboBox>(&d, "ValCB")->isVisible()) << "no states, no count: no list";
  select(&d, 1, 3);
  // The end time has its own editor, ClockBisEdt. Going on to column 4 stores the time and opens
  // the list of values for the next step.
  select(&d, 1, 2);
  setTime(&d, "ClockBisEdt", "09:00:00");
  select(&d, 1, 4);
  EXPECT_EQ(cell(&d, 1, 2), "09:00:00");
  ASSERT_TRUE(pick(&d, "ValCB", "aus"));
  select(&d, 1, 0);
  EXPECT_EQ(cell(&d, 1, 4), "aus");

  // Deleting row 1 keeps the later rows with their own devices.
  click(&d, "DelBtn");
  // Three entries less one: this dialog keeps no empty row at the end.
  EXPECT_EQ(grid(&d)->rowCount(), 2);
  click(&d, "OKBtn");
  EXPECT_EQ(d.result(), QDialog::Accepted);
  // The objects are sent by name instead of number, and the value moves ahead of the last two
  // numbers: 0, 1800, 1 for RADIO comes back as 1, 0, 1800.
  EXPECT_EQ(d.AllData, "2;127&64800&79200&RADIO&1&0&1800;1&3600&7200&DIMMER&2&0&0;");

  visu::TAnwSimTabF empty(model, port);
  empty.AllData = " ";
  EXPECT_FALSE(empty.FormShow()) << "no table text: no dialog";
  // A count of 0 is a valid table, unlike the blank text above: the dialog opens with one disabled
  // row, and OK then yields an empty text.
  empty.AllData = "0;";
  EXPECT_TRUE(empty.FormShow());
  EXPECT_FALSE(grid(&empty)->isEnabled());
  EXPECT_EQ(grid(&empty)->rowCount(), 1);
  empty.show();
  click(&empty, "OKBtn");
  EXPECT_EQ(empty.AllData, "");
}

TEST_F(TimeTableDialogs, MacroTimesTakeSunTimesFromThePopup) {
  add(30, "ABEND", 'M', 0);
  visu::TMakroTimesTabF d(model, port);
  d.AllData = "1;30&3&25200;";
  ASSERT_TRUE(d.FormShow());
  d.show();
  processEvents();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Ausführungszeiten von Makros"));
  EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(cell(&d, 1, 0), "ABEND");
  EXPECT_EQ(cell(&d, 1, 1), "Samstag");
  expectSound(&d);

  select(&d, 1, 0);
  EXPECT_FALSE(control<QWidget>(&d, "TagCB")->isVisible());
  EXPECT_FALSE(control<QWidget>(&d, "ClockEdt")->isVisible());
  select(&d, 1, 2);
  // Refused on leaving the cell as in the switching times, so 07:00:00 stays.
  setTime(&d, "ClockEdt", "12:3");
  select(&d, 1, 1);
  EXPECT_EQ(port.errors(), std::vector<std::string>{visu::kInvalidTime});
  EXPECT_EQ(cell(&d, 1, 2), "07:00:00");

  select(&d, 1, 2);
  auto* menu = control<QMenu>(&d, "PopupTime");
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "Sonnen&aufgang");
  EXPECT_EQ(menu->actions()[1]->text(), "Sonnen&untergang");
  // The menu entry is triggered without opening the menu. It fills the time editor that the
  // selection before has opened, and the next selection stores the text in the cell.
  menu->actions()[0]->trigger();
  select(&d, 1, 1);
  EXPECT_EQ(cell(&d, 1, 2), "Sonnenaufgang");
  click(&d, "OKBtn");
  // Sunrise goes out as 90001 and Saturday as 1. The macro's name takes the place of its number 30
  // and moves to the end of the entry.
  EXPECT_EQ(d.AllData, "1;1&90001&ABEND;");

  visu::TMakroTimesTabF none(model, port);
  none.AllData = " ";
  EXPECT_FALSE(none.FormShow());
  EXPECT_FALSE(grid(&none)->isEnabled());
}

}  // namespace

// The three time tables: the engine's texts as rows, the editors' rules and
// the texts sent back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "visuclient/core/AnwSimTable.h"
#include "visuclient/core/MakroTimesTable.h"
#include "visuclient/core/ObjTimeTable.h"
#include "visuclient/core/tests/TableObjects.h"

namespace {

using visu::AnwSimTable;
using visu::MakroTimesTable;
using visu::ObjTimeTable;

// The tests share one empty model per test: add() fills it, a table loads an engine text against
// it, and row() and sent() turn the grid and the text sent back into comparable values.
class TimeTables : public ::testing::Test {
 protected:
  // The object is returned by reference so that a test can still set fields such as maxVal. The
  // states text numbers from 1 ("1Z:aus;2Z:ein;"), while the tables send state numbers from 0:
  // "aus" is 0 and "ein" is 1.
  visu::TPSObj& add(int mainIdx, const std::string& name, char kind, int valCode,
                    const std::string& states = {}, int devCode = 0) {
    return visutest::AddTableObject(model, mainIdx, name, kind, valCode, states, devCode);
  }
  std::vector<std::string> row(const visu::GridCells& cells, int r) {
    std::vector<std::string> out;
    for (int c = 0; c < cells.columnCount(); ++c) out.push_back(cells.cell(c, r));
    return out;
  }
  // EXPECT_TRUE does not stop the test, so a refused table shows its error text here and then
  // fails the comparison with an empty string.
  std::string sent(ObjTimeTable& t) {
    std::string error;
    auto text = t.buildText(error);
    EXPECT_TRUE(text) << error;
    return text.value_or("");
  }

  visu::VisuModel model;
};

TEST_F(TimeTables, SwitchingTimesOfAStateObjectGoBackAsStateNumbers) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  ObjTimeTable t;
  // The text is count, main index, then one entry of day mask, time, duration and value. 62 is
  // 2+4+8+16+32, the five weekdays, and 65 is 64+1, the weekend. 25200 seconds are 7 hours; 90002
  // lies beyond the 86400 seconds of a day, so the sun times cannot collide with a clock time.
  ASSERT_TRUE(t.load("2;17;62&25200&0&ein;65&90002&0&aus;", model, 4));
  // Four rows are the heading in row 0, the two entries and one empty row for a new entry.
  ASSERT_EQ(t.cells().rowCount(), 4);
  using Row = std::vector<std::string>;
  EXPECT_EQ(row(t.cells(), 1), (Row{"ein", "Montag-Freitag", "07:00:00", ""}));
  EXPECT_EQ(row(t.cells(), 2), (Row{"aus", "Samstag/Sonntag", "Sonnenuntergang", ""}));
  EXPECT_EQ(row(t.cells(), 3), (Row{"", "", "", ""}));
  EXPECT_EQ(t.valueChoices(), (std::vector<std::string>{"aus", "ein"}));
  // The way back differs from the way in: the object goes by name instead of main index, and the
  // value moves to the front of its entry.
  EXPECT_EQ(sent(t), "O&LICHT&2;1&62&25200&0;0&65&90002&0;");

  // The engine's own answer carries the state number: it shows as the
  // state's text and goes back as given; a number beyond the states stays.
  ASSERT_TRUE(t.load("2;17;62&25200&600&1;1&60&0&7;", model, 4));
  EXPECT_EQ(t.cells().cell(ObjTimeTable::kValue, 1), "ein");
  EXPECT_EQ(t.cells().cell(ObjTimeTable::kDuration, 1), "00:10:00");
  EXPECT_EQ(t.cells().cell(ObjTimeTable::kValue, 2), "7");
  EXPECT_EQ(sent(t), "O&LICHT&2;1&62&25200&600;7&1&60&0;");
  ASSERT_TRUE(t.load("1;17;62&25200&600&1;", model, 4));

  // A value that is neither a state nor a number refuses OK, naming the row.
  t.cells().setCell(ObjTimeTable::kValue, 1, "halb");
  std::string error;
  EXPECT_FALSE(t.buildText(error));
  EXPECT_NE(error.find("Zeile 1"), std::string::npos) << error;
  EXPECT_NE(error.find("halb"), std::string::npos) << error;
}

TEST_F(TimeTables, SwitchingTimeEditsAndDeletions) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  ObjTimeTable t;
  ASSERT_TRUE(t.load("2;17;62&25200&0&ein;65&90002&0&aus;", model, 4));
  // Row 2 switches to "aus", and a duration is refused only there; row 1 with "ein" may have one.
  EXPECT_TRUE(t.durationRefused(2));
  EXPECT_FALSE(t.durationRefused(1));
  // The expected text holds single-byte characters, 0xFC for the u umlaut. A hex escape runs on
  // through following hex digits, so the letter after it must not be one of a to f.
  EXPECT_STREQ(ObjTimeTable::kNoOffDuration,
               "Ausschalten f\xFCr eine bestimmte Dauer wird nicht unterst\xFCtzt");

  ASSERT_TRUE(t.clockExit(1, "SU"));
  EXPECT_EQ(t.cells().cell(ObjTimeTable::kTime, 1), "Sonnenuntergang");
  // 01:30:00 is 3600 + 1800 = 5400 seconds, the last part of the first entry sent.
  ASSERT_TRUE(t.durationExit(1, "01:30:00"));
  EXPECT_EQ(sent(t), "O&LICHT&2;1&62&90002&5400;0&65&90002&0;");
  // Switching to "aus" drops the duration.
  t.setValue(1, "aus");
  EXPECT_EQ(t.cells().cell(ObjTimeTable::kDuration, 1), "");

  // One edit of the time cell, whether leaving the cell is accepted, and the text the cell must
  // hold afterwards.
  struct Case {
    const char* edit;
    bool accepted;
    const char* cell;
  };
  // A refused edit leaves the old text in place. The empty mask is accepted and clears the cell,
  // and the letters "SA" are written out as the full word.
  for (const Case& c : {Case{"25:00:00", false, "Sonnenaufgang"}, Case{"12:61:00", false, "Sonnenaufgang"},
                        Case{"AB:00:00", false, "Sonnenaufgang"}, Case{"  :  :  ", true, ""},
                        Case{"SA", true, "Sonnenaufgang"}, Case{"08:15:00", true, "08:15:00"}}) {
    // The cell is set again before each case, so that a refusal shows by the old text and no case
    // depends on the one before.
    t.cells().setCell(ObjTimeTable::kTime, 2, "Sonnenaufgang");
    EXPECT_EQ(t.clockExit(2, c.edit), c.accepted) << c.edit;
    EXPECT_EQ(t.cells().cell(ObjTimeTable::kTime, 2), c.cell) << c.edit;
  }
  // A duration edit takes no sun times and no time above the mask's rule.
  EXPECT_FALSE(t.durationExit(1, "SA:00:00"));

  // The row after the last edited one is always empty.
  t.selectCell(0, 3);
  // Row 3 was the empty last row of four; selecting it appends row 4.
  EXPECT_EQ(t.cells().rowCount(), 5);
  // Row 0 is the heading and cannot be deleted.
  EXPECT_FALSE(t.deleteRow(0));
  ASSERT_TRUE(t.deleteRow(1));
  EXPECT_EQ(t.cells().rowCount(), 5) << "rows go only above 14";
  // The second entry has moved up into row 1, so deleting row 1 again removes that one.
  EXPECT_EQ(t.cells().cell(ObjTimeTable::kValue, 1), "aus");
  ASSERT_TRUE(t.deleteRow(1));
  // Without entries the text ends after the count 0, with no closing semicolon.
  EXPECT_EQ(sent(t), "O&LICHT&0");
  t.deleteAll();
  EXPECT_EQ(t.cells().rowCount(), 2);
  EXPECT_EQ(sent(t), "O&LICHT&0");
}

TEST_F(TimeTables, SwitchingTimeValuesByValueCode) {
  add(3, "HEIZUNG", 'N', 10100);
  add(4, "ZAHL", 'N', 40005);
  add(5, "JALOUSIE", 'U', 5, "1Z:auf;2Z:zu;3Z:stop;4Z:halb;");
  ObjTimeTable t;
  // The last argument is the number of columns; with 3 the duration column is missing. The
  // engine's "21.50" shows with a comma and without the closing zero.
  ASSERT_TRUE(t.load("1;3;127&21600&0&21.50;", model, 3));
  EXPECT_EQ(t.cells().columnCount(), 3);
  EXPECT_EQ(t.cells().cell(ObjTimeTable::kValue, 1), "21,5");
  // Steps of a half from 6 to 30 make (30 - 6) * 2 + 1 = 49 choices, and index 31 is 6 + 15.5 =
  // 21.5.
  ASSERT_EQ(t.valueChoices().size(), 49u);
  EXPECT_EQ(t.valueChoices().front(), "6,0");
  EXPECT_EQ(t.valueChoices()[31], "21,5");
  EXPECT_EQ(t.valueChoices().back(), "30,0");
  EXPECT_EQ(sent(t), "O&HEIZUNG&1;21.5&127&21600&0;") << "three columns still send a duration of 0";

  ASSERT_TRUE(t.load("1;4;1&60&0&3;", model, 3));
  EXPECT_EQ(t.valueChoices(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5"}));
  t.cells().setCell(ObjTimeTable::kValue, 1, "x");
  // For a number object an unreadable value goes out as 0, whereas a state object refuses the
  // whole table.
  EXPECT_EQ(sent(t), "O&ZAHL&1;0&1&60&0;");
  t.cells().setCell(ObjTimeTable::kValue, 1, "2,5");
  EXPECT_EQ(sent(t), "O&ZAHL&1;2.5&1&60&0;");

  // A count object without a maximum from the engine lists at most 0 to 1000.
  visu::TPSObj& open = add(6, "ZAEHLER", 'N', 40);
  EXPECT_EQ(visu::CountChoices(open).size(), 1001u);
  // The maximum is rounded to the nearest whole number: 12.6 ends the list at 13, and 3.4 in the
  // presence test ends it at 3.
  open.maxVal = 12.6;
  EXPECT_EQ(visu::CountChoices(open).back(), "13");

  // A count of 0 with a known object is a valid, empty table here; the presence and macro tables
  // refuse "0;".
  ASSERT_TRUE(t.load("0;5;", model, 3));
  EXPECT_EQ(t.valueChoices(), (std::vector<std::string>{"auf", "zu", "halb"}))
      << "ValCode 5 leaves out the third";
  EXPECT_EQ(t.cells().rowCount(), 2);
}

TEST_F(TimeTables, AnswersThatAreNoTablesOpenNothing) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  ObjTimeTable t;
  // Blank, empty, a count that is no number, and main index 99, which the model does not hold.
  for (const char* text : {" ", "", "x;17;", "1;99;62&25200&0&ein;"})
    EXPECT_FALSE(t.load(text, model, 4)) << text;
  AnwSimTable a;
  MakroTimesTable m;
  for (const char* text : {" ", "", "0;", "-1;"}) {
    EXPECT_FALSE(a.load(text, model)) << text;
    EXPECT_FALSE(a.enabled());
    EXPECT_EQ(a.cells().rowCount(), 2);
    std::string error;
    // The comparison needs an optional that holds an empty text; a refusal without a value would
    // fail it.
    EXPECT_EQ(a.buildText(error), std::string());
    EXPECT_FALSE(m.load(text, model)) << text;
    EXPECT_EQ(m.cells().rowCount(), 2);
    EXPECT_EQ(m.buildText(), "");
  }
  // The count is far larger than the entries behind it, so the grid must be sized by what the text
  // really holds.
  EXPECT_TRUE(a.load("99999999;17&62&3600&-1&0&-1&ein;", model));
  EXPECT_LE(a.cells().rowCount(), 4);
  EXPECT_TRUE(m.load("99999999;", model));
  EXPECT_LE(m.cells().rowCount(), 3);
}

TEST_F(TimeTables, PresenceSimulationRows) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  add(18, "RADIO", 'U', 2, "1Z:aus;2Z:an;", 1200);
  add(19, "DIMMER", 'N', 40000);
  // Object() takes the position in the model, not the main index: 2 is the third object added,
  // DIMMER.
  model.Object(2).maxVal = 3.4;
  AnwSimTable a;
  // An entry is main index, day mask, from, to, two durations and action. -1 stands for an empty
  // cell, while 0 shows as 00:00:00.
  ASSERT_TRUE(a.load("3;17&62&90001&-1&600&-1&ein;18&127&64800&79200&0&1800&1;19&1&3600&7200&0&0&2;", model));
  using Row = std::vector<std::string>;
  EXPECT_EQ(row(a.cells(), 1), (Row{"Montag-Freitag", "Sonnenaufgang", "", "LICHT", "ein", "00:10:00", ""}));
  EXPECT_EQ(row(a.cells(), 2),
            (Row{"T\xE4glich", "18:00:00", "22:00:00", "RADIO", "an", "00:00:00", "00:30:00"}));
  std::string error;
  EXPECT_EQ(a.buildText(error),
            "3;62&90001&-1&LICHT&1&600&-1;127&64800&79200&RADIO&1&0&1800;"
            "1&3600&7200&DIMMER&2&0&0;");

  EXPECT_EQ(a.actionChoices(1), (std::vector<std::string>{"aus", "ein"}));
  EXPECT_EQ(a.actionChoices(3), (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_FALSE(a.durationRefused(1));
  // Row 2 is RADIO, the one object added with a device code.
  EXPECT_TRUE(a.durationRefused(2));
  EXPECT_STREQ(AnwSimTable::kNoDuration,
               "Dieses Ger\xE4t kann nicht f\xFCr eine Zeitdauer geschaltet werden");
  EXPECT_FALSE(a.timeExit(AnwSimTable::kTo, 1, "25:00:00"));
  // The letters that clockExit() takes in the switching table are refused in this column.
  EXPECT_FALSE(a.timeExit(AnwSimTable::kTo, 1, "SU:00:00")) << "digits only";
  ASSERT_TRUE(a.timeExit(AnwSimTable::kTo, 1, "09:00:00"));

  // Deleting row 1 keeps each later row with its own device.
  ASSERT_TRUE(a.deleteRow(1));
  EXPECT_EQ(a.cells().rowCount(), 3);
  EXPECT_EQ(a.buildText(error), "2;127&64800&79200&RADIO&1&0&1800;1&3600&7200&DIMMER&2&0&0;");
  // The choices now come from RADIO ("an"), so the link from row to object moved up together with
  // the texts.
  EXPECT_EQ(a.actionChoices(1), (std::vector<std::string>{"aus", "an"}));

  // A day mask above 255 is sent modulo 256; an action that is no state is refused.
  a.cells().setCell(AnwSimTable::kDay, 1, "jeden Tag");
  a.cells().setCell(AnwSimTable::kAction, 2, "x");
  // "x" goes out as 0 because DIMMER is a number object; "laut" below is refused because RADIO has
  // states.
  EXPECT_EQ(a.buildText(error), "2;128&64800&79200&RADIO&1&0&1800;1&3600&7200&DIMMER&0&0&0;");
  a.cells().setCell(AnwSimTable::kAction, 1, "laut");
  EXPECT_FALSE(a.buildText(error));
  EXPECT_NE(error.find("Zeile 1"), std::string::npos);
  EXPECT_FALSE(a.deleteRow(0));
  ASSERT_TRUE(a.deleteRow(1));
  ASSERT_TRUE(a.deleteRow(1));
  EXPECT_EQ(a.buildText(error), std::string());
}

TEST_F(TimeTables, PresenceRowsOfUnknownObjectsStayEmptyAndAreNotSent) {
  add(17, "LICHT", 'U', 2, "1Z:aus;2Z:ein;");
  AnwSimTable a;
  // Main index 99 is unknown, so row 1 stays blank but keeps its place. The count sent covers just
  // the entries that go out, 1 instead of 2.
  ASSERT_TRUE(a.load("2;99&62&3600&-1&0&-1&ein;17&1&7200&-1&0&-1&aus;", model));
  EXPECT_EQ(a.cells().cell(AnwSimTable::kDay, 1), "");
  EXPECT_EQ(a.actionChoices(1), std::vector<std::string>{});
  std::string error;
  EXPECT_EQ(a.buildText(error), "1;1&7200&-1&LICHT&0&0&-1;");
}

TEST_F(TimeTables, MacroTimes) {
  add(30, "ABEND", 'M', 0);
  add(31, "MORGEN", 'M', 0);
  MakroTimesTable m;
  // Entry 77 is unknown and leaves row 2 empty, so MORGEN stays in row 3. Day mask 3 shows as
  // Samstag and therefore goes back as 1.
  ASSERT_TRUE(m.load("3;30&3&90002;77&1&60;31&32&25200;", model));
  EXPECT_TRUE(m.enabled());
  using Row = std::vector<std::string>;
  EXPECT_EQ(row(m.cells(), 1), (Row{"ABEND", "Samstag", "Sonnenuntergang"}));
  EXPECT_EQ(row(m.cells(), 2), (Row{"", "", ""}));
  EXPECT_EQ(row(m.cells(), 3), (Row{"MORGEN", "Montag", "07:00:00"}));
  EXPECT_EQ(m.buildText(), "2;1&90002&ABEND;32&25200&MORGEN;");

  EXPECT_FALSE(m.clockExit(3, "25:00:00"));
  EXPECT_EQ(m.cells().cell(MakroTimesTable::kTime, 3), "07:00:00");
  // The edit mask keeps its colons, so the sun letters arrive with blank minutes and seconds.
  ASSERT_TRUE(m.clockExit(3, "SA:  :  "));
  EXPECT_EQ(m.buildText(), "2;1&90002&ABEND;32&90001&MORGEN;");
  // Clearing the time takes the row out of the text sent, though ABEND stays in the grid, and the
  // count drops to 1.
  ASSERT_TRUE(m.clockExit(1, "  :  :  "));
  EXPECT_EQ(m.buildText(), "1;32&90001&MORGEN;");

  // Three deletions of row 1 remove ABEND, the empty row and MORGEN, because later rows move up
  // each time.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(m.deleteRow(1));
  EXPECT_FALSE(m.deleteRow(0));
  EXPECT_EQ(m.cells().rowCount(), 2);
  EXPECT_EQ(m.buildText(), "");
}

}  // namespace

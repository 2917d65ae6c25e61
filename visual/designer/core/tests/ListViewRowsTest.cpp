/*
 * Checks the grid in which a list view is edited and its way to and from the stored record.
 * Loading turns entry texts into rows of label, name and variables; building turns rows back into
 * entries, with variables stored as numbers rather than names. Writing does this for a whole
 * record, and the last test follows it into the saved project text. Row 1 holds the headlines and
 * entries start at row 2, which the row commands and loops rely on.
 */
#include <gtest/gtest.h>

#include "configurator/model/ProjectWriter.h"
#include "format/ScrambledHeader.h"
#include "visual/designer/core/ListViewRows.h"

namespace designer {
namespace {

using model::TListViewInfo;
using model::TPSObj;

struct ListViewRows : ::testing::Test {
  model::Project p;
  // The project takes ownership of the object; the returned pointer is only for reaching it.
  TPSObj* add(const std::string& name, char art, const std::string& vars,
              std::vector<std::string> groups = {}) {
    auto o = std::make_unique<TPSObj>();
    o->ObjNam = name;
    o->ObjArt = art;
    o->SysVars = vars;
    o->Groups = std::move(groups);
    return p.ObjList.add(name, std::move(o));
  }
  void SetUp() override {
    // Variables end with a semicolon, and the first field is the name. Their order matters, as
    // entries store the position counted from 1: Hell is 1, Zeit 2 and Dimm 3.
    add("Licht", 'U', "Hell&x&y&128;Zeit&x&y&0;Dimm&x&y&130;");
    add("Makro1", 'M', "");
    add("Pumpe", 'U', "Druck&x&y&128;", {"Keller"});
    add("Taste", 'B', "");
    p.GroupList = {"Keller", "Leer"};
  }
  ListGrid grid(int cols, int rows) {
    ListGrid g;
    g.SetColCount(cols);
    // The count covers entry rows only, so 2 gives four grid rows in all.
    g.SetRowCount(rows);
    for (int r = 2; r < g.rows(); ++r) g.at(r, 0) = kObjectLabel;
    return g;
  }
};

TEST_F(ListViewRows, ValueCellsSaveAndLoadBack) {
  ListGrid g = grid(4, 2);
  g.at(2, 1) = "Licht";
  g.at(2, 2) = kObjectValue;
  g.at(2, 4) = "Dimm";
  EntriesResult res = BuildEntries(p, g);
  ASSERT_EQ(res.error, "");
  // After the name come the number of cells and one number each: 0 for the object's value and 3
  // for Dimm. The empty third column is not stored, so loading puts Dimm there instead of in the
  // fourth.
  ASSERT_EQ(res.entries, std::vector<std::string>{"O;Licht;2;0;3;"});
  TListViewInfo info;
  info.ObjectList = res.entries;
  ListGrid back = LoadGrid(p, info, 4, 2);
  EXPECT_EQ(back.at(2, 0), kObjectLabel);
  EXPECT_EQ(back.at(2, 1), "Licht");
  EXPECT_EQ(back.at(2, 2), kObjectValue);
  EXPECT_EQ(back.at(2, 3), "Dimm");
  EXPECT_EQ(back.at(2, 4), "");
  EXPECT_EQ(back.at(1, 0), kHeadLabel);
}

TEST_F(ListViewRows, LoadCutsAtRowCountAndWidthsFallBack) {
  TListViewInfo info;
  info.ObjectList = {"O;Licht;1;0;", "O;Pumpe;1;1;", "O;Licht;0;"};
  // A width that is no number falls back to 200 in the first column and to 100 in the third.
  info.ColsWidth = "x;150;abc;";
  info.Headlines = "Name;Wert;";
  ListGrid g = LoadGrid(p, info, 3, 2);
  ASSERT_EQ(g.rows(), 4);
  EXPECT_EQ(g.at(2, 1), "Licht");
  EXPECT_EQ(g.at(3, 1), "Pumpe");
  EXPECT_EQ(g.at(3, 2), "Druck");
  EXPECT_EQ(g.widths[1], 200);
  EXPECT_EQ(g.widths[2], 150);
  EXPECT_EQ(g.widths[3], 100);
  EXPECT_EQ(g.at(1, 1), "Name");
  EXPECT_EQ(g.at(1, 3), "");
}

TEST_F(ListViewRows, GroupRows) {
  TListViewInfo info;
  info.ObjectList = {"G;Keller;1;1;", "G;Leer;0;"};
  ListGrid g = LoadGrid(p, info, 2, 2);
  EXPECT_EQ(g.at(2, 0), kGroupLabel);
  EXPECT_EQ(g.at(2, 1), "Keller");
  // The group has no variables of its own; number 1 is looked up in its member Pumpe.
  EXPECT_EQ(g.at(2, 2), "Druck");
  // A group no object carries: group label, no name.
  EXPECT_EQ(g.at(3, 0), kGroupLabel);
  EXPECT_EQ(g.at(3, 1), "");
  // Even with the name typed in, the row is left out on saving, because no object belongs to the
  // group.
  g.at(3, 1) = "Leer";
  EXPECT_EQ(BuildEntries(p, g).entries, std::vector<std::string>{"G;Keller;1;1;"});
}

TEST_F(ListViewRows, UnknownObjectRowsAreSkippedAndUnknownVariablesRefused) {
  ListGrid g = grid(3, 3);
  g.at(2, 1) = "Fehlt";
  g.at(3, 1) = "Licht";
  g.at(3, 2) = "Zeit";
  EXPECT_EQ(BuildEntries(p, g).entries, std::vector<std::string>{"O;Licht;1;2;"});
  g.at(3, 3) = "Temperatur";
  EntriesResult res = BuildEntries(p, g);
  // One unknown variable refuses the whole grid, including rows that are in order. The message
  // counts entry rows from 1, so grid row 3 is "Zeile 2".
  EXPECT_TRUE(res.entries.empty());
  EXPECT_EQ(res.error, "Zeile 2: Die Variable \"Temperatur\" geh\xF6rt nicht zu \"Licht\".");
  TListViewInfo info;
  info.ObjectList = {"O;Alt;0;"};
  info.Headlines = "Alt;";
  // The entries are built before the record is touched, so a refusal leaves both entries and
  // headlines as they were.
  const std::string refused = WriteRecord(p, g, ListSettings{}, info);
  EXPECT_EQ(refused, res.error);
  EXPECT_EQ(info.ObjectList, std::vector<std::string>{"O;Alt;0;"});
  EXPECT_EQ(info.Headlines, "Alt;");
}

TEST_F(ListViewRows, Choices) {
  EXPECT_EQ(ObjectChoices(p, false), (std::vector<std::string>{"", "Licht", "Pumpe"}));
  EXPECT_EQ(ObjectChoices(p, true), (std::vector<std::string>{"", "Keller", "Leer"}));
  p.ObjList.find("Pumpe")->Used = false;
  EXPECT_EQ(ObjectChoices(p, false), (std::vector<std::string>{"", "Licht"}));
  ListGrid g = grid(3, 3);
  // Blanks around the name are ignored. Zeit, whose last field is 0, is not offered below, though
  // a row that already holds it can be saved.
  g.at(2, 1) = " Licht ";
  g.at(3, 1) = "Keller";
  EXPECT_EQ(ValueChoices(p, g, 2), (std::vector<std::string>{"", kObjectValue, "Hell", "Dimm"}));
  // The label decides where the name is looked up: as an object Keller is unknown, as a group it
  // offers the variable of Pumpe.
  EXPECT_EQ(ValueChoices(p, g, 3), std::vector<std::string>{""});
  g.at(3, 0) = kGroupLabel;
  EXPECT_EQ(ValueChoices(p, g, 3), (std::vector<std::string>{"", kObjectValue, "Druck"}));
}

TEST_F(ListViewRows, RowCommands) {
  ListGrid g = grid(16, 3);
  for (int r = 2; r < 5; ++r)
    for (int c = 1; c <= 16; ++c) g.at(r, c) = std::to_string(r) + "/" + std::to_string(c);
  // Deleting moves the rows below up in all columns and empties the last one, so the row count
  // stays.
  g.Delete(2);
  EXPECT_EQ(g.rows(), 5);
  for (int c = 1; c <= 16; ++c) {
    EXPECT_EQ(g.at(2, c), "3/" + std::to_string(c));
    EXPECT_EQ(g.at(3, c), "4/" + std::to_string(c));
    EXPECT_EQ(g.at(4, c), "");
  }
  // The last row is now empty: insert pushes it out.
  EXPECT_FALSE(g.Insert(2));
  EXPECT_EQ(g.rows(), 5);
  EXPECT_EQ(g.at(2, 1), "");
  EXPECT_EQ(g.at(3, 1), "3/1");
  EXPECT_EQ(g.at(4, 16), "4/16");
  // Full last row: insert grows.
  EXPECT_TRUE(g.Insert(3));
  EXPECT_EQ(g.rows(), 6);
  EXPECT_EQ(g.at(3, 0), kObjectLabel);
  EXPECT_EQ(g.at(3, 1), "");
  EXPECT_EQ(g.at(5, 1), "4/1");
  g.Up(5);
  EXPECT_EQ(g.at(4, 1), "4/1");
  EXPECT_EQ(g.at(5, 1), "3/1");
  g.Up(2);  // the first entry row has none above it
  EXPECT_EQ(g.at(2, 1), "");
  g.Down(5);  // the last row
  EXPECT_EQ(g.at(5, 1), "3/1");
  g.Down(4);
  EXPECT_EQ(g.at(4, 1), "3/1");
  g.Delete(1);  // the headline row takes no row command
  EXPECT_EQ(g.rows(), 6);
}

TEST_F(ListViewRows, WrittenRecordIsSavedWithTheViewLines) {
  auto view = std::make_unique<model::TViewInfo>();
  view->ListInfoViewP = std::make_unique<TListViewInfo>();
  model::TViewInfo* v = p.ViewList.add("Wohnen", std::move(view));
  ListGrid g = grid(3, 2);
  g.at(1, 1) = "Name";
  g.at(1, 2) = "Wert";
  g.at(1, 3) = "Hell";
  // Entry 0 belongs to the label column and is not saved; the line below starts with 180.
  g.widths = {64, 180, 90, 70};
  g.at(2, 1) = "Licht";
  g.at(2, 2) = kObjectValue;
  g.at(2, 3) = "Hell";
  g.at(3, 0) = kGroupLabel;
  g.at(3, 1) = "Keller";
  g.at(3, 3) = "Druck";
  ListSettings s;
  s.Left = 10;
  s.Top = 20;
  s.Width = 600;
  s.Height = 200;
  s.ColCount = 3;
  s.RowCount = 2;
  s.RowHeight = 24;
  s.FontSize = 12;
  s.FontStyle = 1;
  s.FontColor = 255;
  s.BgColor = 0xFFFFFF;
  ASSERT_EQ(WriteRecord(p, g, s, *v->ListInfoViewP), "");
  // A fixed seed keeps the header repeatable, and the search for "-Vals=" skips it.
  format::HeaderRandom random(1);
  const std::string bytes = model::BuildProjectSource(p, "Haus.SPG", false, random, 0);
  // The order differs from that of the settings: top comes before left and the height stands last.
  // Arial was not set above and comes from the defaults.
  const std::string expected =
      "-Vals=20;10;600;3;2;24;12;255;1;16777215;Arial;200\r\n"
      "-ColsW=180;90;70;\r\n"
      "-Head=Name;Wert;Hell;\r\n"
      "-ObjCnt=";
  const auto at = bytes.find("-Vals=");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(bytes.substr(at, expected.size()), expected);
  EXPECT_NE(bytes.find("\r\n-Obj=O;Licht;2;0;1;\r\n-Obj=G;Keller;1;1;\r\n"), std::string::npos);
}

}  // namespace
}  // namespace designer

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/ScriptedPort.h"
#include "visuclient/model/ViewContents.h"

namespace {

// Two objects: 3 with one slot, 7 of device code 10016 with four.
const std::string kObjects = "V=[3&Licht& &U&0&0&1001&0&0&0;0&2&1][7&Klima& &U&1&0&10016&0&0&0;0&4&20%50%1]]";
const std::string kSettings = "0;0;530;3;0;22;10;0;0;16777215;Arial;";

class ListViewBlock : public ::testing::Test {
 protected:
  void SetUp() override {
    model.Port = &port;
    model.AddView("Wohnzimmer", std::make_unique<visu::TViewInfo>());
    model.AddView("Liste", std::make_unique<visu::TViewInfo>());
    ASSERT_TRUE(visu::ParseViewContents(model, kObjects, 1, visu::kItemsOfView));
  }
  visu::VisuModel model;
  platform::testing::ScriptedPort port;
};

TEST_F(ListViewBlock, UsedOnlyForItsViewAndDroppedWithoutWidths) {
  const std::string block = "1&" + kSettings + "&200;100;100;&A;B;C;&1&(3;1;0=2\x07)";
  EXPECT_TRUE(visu::ParseListViewBlock(model, 0, block));  // another view's block
  EXPECT_EQ(model.View(0).ListInfoView, nullptr);
  EXPECT_TRUE(visu::ParseListViewBlock(model, 1, block));
  ASSERT_NE(model.View(1).ListInfoView, nullptr);
  EXPECT_EQ(model.View(1).ListInfoView->Height, 160);  // no integer in field 12

  EXPECT_TRUE(visu::ParseListViewBlock(model, 1, "1&" + kSettings + "&&A;B;C;&0"));
  EXPECT_EQ(model.View(1).ListInfoView, nullptr);
  EXPECT_TRUE(visu::ParseListViewBlock(model, 7, block));  // no view at that index
  EXPECT_TRUE(port.errors().empty());
}

TEST_F(ListViewBlock, RowsSetTheCellTypesOfTheSlots) {
  const std::string block = "1&" + kSettings +
                            "&200;100;100;&A;B;C;&2&(7;3;0=4\x07"
                            "2=3\x07"
                            "3=2[1Z:aus;2Z:an;]\x07)&(3;0;)";
  ASSERT_TRUE(visu::ParseListViewBlock(model, 1, block));
  const visu::TListInfoView& lv = *model.View(1).ListInfoView;
  ASSERT_EQ(lv.ObjectList.size(), 2u);
  EXPECT_EQ(lv.ObjectList[0].Vars, std::vector<int>({0, 2, 3}));
  EXPECT_EQ(lv.ObjectList[1].VarCount, 0);
  const visu::TPSObj& climate = *model.FindObject(7);
  EXPECT_EQ(climate.ValDataList[2].ExecType, visu::TValueType::TypeInt);
  EXPECT_EQ(climate.ValDataList[3].ExecType, visu::TValueType::TypeUser);
  EXPECT_EQ(climate.ValDataList[3].TypInfo, "1Z:aus@2Z:an@]");
}

TEST_F(ListViewBlock, ErrorsShowTheListErrorAndKeepWhatWasFilled) {
  struct Case {
    std::string block;
    int colCount;    // as far as the settings were read
    int rowsFilled;  // rows whose index was read
  };
  const std::string head = "1&" + kSettings + "&200;100;100;&A;B;C;";
  const std::vector<Case> cases = {
      {"1&0;0;x;3;0;22;10;0;0;16777215;Arial;160&200;100;100;&A&0", 3, 0},    // width no integer
      {"1&0;0;530;4;0;22;10;0;0;16777215;Arial;160&200;100;100;&A&0", 4, 0},  // more columns than widths
      {"1&0;0;530;-1;0;22;10;0;0;16777215;Arial;160&200;100;100;&A&0", -1, 0},
      {"1&0;0;530;3;0;22;10;0;0;16777215;Arial;160&200;x;100;&A&0", 3, 0},
      {head + "&x", 3, 0},         // row count no integer
      {head + "&5&(3;0;)", 3, 0},  // more rows than the block holds
      {head + "&2000000000", 3, 0},
      {head + "&1&(x;0;)", 3, 0},         // row index no integer
      {head + "&1&(9;1;0=3\x07)", 3, 1},  // object not loaded
      {head + "&1&(3;1;1=3\x07)", 3, 1},  // slot 1 of a one-slot object
      {head + "&1&(7;1;-1=3\x07)", 3, 1},
      {head + "&1&(7;1;0=9\x07)", 3, 1},  // no such value type
      {head + "&1&(7;1;0\x07)", 3, 1},
      {head + "&1&(7;5;0=3\x07)", 3, 1},  // more variables than the row holds
  };
  for (const Case& c : cases) {
    port.clear();
    EXPECT_FALSE(visu::ParseListViewBlock(model, 1, c.block)) << c.block;
    ASSERT_EQ(port.errors().size(), 1u) << c.block;
    EXPECT_EQ(
        port.errors()[0],
        "Unerwarteter Fehler in der Liste dieser Ansicht, bitte kontrollieren Sie die Definition der Liste "
        "in dieser Ansicht");
    const visu::TListInfoView* lv = model.View(1).ListInfoView.get();
    ASSERT_NE(lv, nullptr) << c.block;
    EXPECT_EQ(lv->ColCount, c.colCount) << c.block;
    EXPECT_EQ(lv->ColCount, c.colCount) << c.block;
    int filled = 0;
    for (const visu::TObjectRec& r : lv->ObjectList) filled += r.ObjIdx != 0;
    EXPECT_EQ(filled, c.rowsFilled) << c.block;
  }
  // The slots of the object are untouched by a refused variable.
  EXPECT_EQ(model.FindObject(7)->ValDataList[0].ExecType, visu::TValueType::TypeDouble);
}

TEST(MaskSemicolonsInBrackets, Cases) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a;[b;c];d", "a;[b@c];d"},
      {"[a;b;]", "[a@b@]"},
      {"[a[b;c];d]", "[a[b@c]@d]"},
      {"[a;", "[a;"},  // the last character stays
      {"a;b", "a;b"},
      {"];[;", "];[;"},
      {"", ""},
  };
  for (const auto& [in, out] : cases) {
    std::string text = in;
    visu::MaskSemicolonsInBrackets(text);
    EXPECT_EQ(text, out) << in;
  }
}

}  // namespace

/*
 * Checks how an object's stored slot values become what a visual element, a list cell or a state
 * mark shows, and how views are laid out. Many tests set the slots of one object and pass it to
 * DisplayOf with a character for the element kind and, where it matters, a look. The result's
 * optional fields let a test tell an absent part from a zero. Grid and layout tests fill a
 * VisuModel first, since those functions find their objects there.
 */
#include "visuclient/core/ShowValues.h"

#include <gtest/gtest.h>

#include "visuclient/core/ViewLayout.h"
#include "visuclient/model/ViewContents.h"
#include "visuclient/model/tests/ModelFixtures.h"

namespace {

visu::TPSObj Make(std::uint16_t devCode, visu::TValueType type, char kind = 'N') {
  visu::TPSObj obj = visutest::MakeObject(devCode, type);
  obj.ObjKind = kind;
  return obj;
}

TEST(ShowValues, PictureEntryOfTheState) {
  visu::TPSObj obj = Make(0, visu::TValueType::TypeUser, 'U');
  obj.TypInfoB = "1B:Ba.bmp;2B:B;3B:Bsub/c.bmp;4B:B../../etc/d.bmp;";
  visu::ClientFormat f;
  struct Case {
    int state;
    bool configurator;
    const char* picture;  // nullptr: cleared
  };
  // State n picks the entry numbered n+1, so state 0 takes 1B and shows a.bmp. The B after the
  // colon is dropped when a name follows, but a lone B is itself the name. Without the
  // configurator flag a folder is cut off; with it sub/ stays, yet a path climbing with ../ is
  // still reduced to d.bmp. States without an entry clear the picture.
  const Case cases[] = {
      {0, false, "a.bmp"}, {1, false, "B"},     {2, false, "c.bmp"},  {2, true, "sub/c.bmp"},
      {3, true, "d.bmp"},  {5, false, nullptr}, {-2, false, nullptr},
  };
  for (const Case& c : cases) {
    obj.ValDataList[0].Value.setInt(c.state);
    const visu::ElementDisplay d = visu::DisplayOf(obj, 'I', nullptr, f, c.configurator);
    if (c.picture == nullptr) {
      EXPECT_TRUE(d.ClearPicture) << c.state;
      EXPECT_FALSE(d.PictureName) << c.state;
    } else {
      ASSERT_TRUE(d.PictureName) << c.state;
      EXPECT_EQ(*d.PictureName, c.picture) << c.state;
    }
  }
  // A look's picture set takes over.
  visu::TVisuForm form;
  form.TypInfoB = "3B:Blook.bmp;";
  obj.ValDataList[0].Value.setInt(2);
  EXPECT_EQ(visu::DisplayOf(obj, 'I', &form, f, false).PictureName.value_or(""), "look.bmp");
}

TEST(ShowValues, GaugeBarColourSwitch) {
  visu::TPSObj obj = Make(0, visu::TValueType::TypeDouble);
  visu::TVisuForm form;
  form.BarColor = 0x00FF00;
  form.BarColorHigh = 0x0000FF;
  form.BarColorSwitchVal = 50;
  visu::ClientFormat f;
  struct Case {
    double v;
    int colour;
  };
  // The switch value itself belongs to the high range: 49.9 keeps BarColor, 50 already gives
  // BarColorHigh. The fallback -1 makes a missing field fail.
  for (const Case c : {Case{49.9, 0x00FF00}, Case{50, 0x0000FF}, Case{80, 0x0000FF}}) {
    obj.ValDataList[0].Value.setDouble(c.v);
    const visu::ElementDisplay d = visu::DisplayOf(obj, 'G', &form, f, false);
    EXPECT_EQ(d.BarColour.value_or(-1), c.colour) << c.v;
    EXPECT_DOUBLE_EQ(d.GaugeValue.value_or(-1), c.v);
  }
  form.BarColorHigh = form.BarColor;
  EXPECT_EQ(visu::DisplayOf(obj, 'G', &form, f, false).BarColour.value_or(-1), 0x00FF00);
  EXPECT_FALSE(visu::DisplayOf(obj, 'G', nullptr, f, false).BarColour);
}

TEST(ShowValues, LightsDimmersAndThermostats) {
  visu::ClientFormat f;
  visu::TPSObj light = Make(1410, visu::TValueType::TypeInt, 'U');
  ASSERT_GE(light.ValDataList.size(), 3u);
  // Slot 0 holds 0 while the brightness in slot 1 is 70. The light must show 1, and DisplayOf also
  // writes that 1 into slot 0, so the call changes its object.
  light.ValDataList[0].Value.setInt(0);
  light.ValDataList[1].Value.setInt(70);
  light.ValDataList[2].Value.setInt(3);
  visu::ElementDisplay d = visu::DisplayOf(light, 'C', nullptr, f, false);
  EXPECT_EQ(d.LightValue.value_or(-1), 1);
  EXPECT_EQ(light.ValDataList[0].Value.asInt(), 1);  // kept in the object
  EXPECT_EQ(d.Bright.value_or(-1), 70);
  EXPECT_EQ(d.Hue.value_or(-1), 3);
  EXPECT_FALSE(d.Sat);

  visu::TPSObj dimmer = Make(0, visu::TValueType::TypeDouble);
  dimmer.ValDataList[0].Value.setDouble(42.5);
  d = visu::DisplayOf(dimmer, 'D', nullptr, f, false);
  EXPECT_EQ(d.DimmerValue.value_or(-1), 42);
  EXPECT_FALSE(d.DimmerState);

  visu::TPSObj room = Make(10005, visu::TValueType::TypeDouble);
  room.ValDataList[0].Value.setDouble(21.5);
  d = visu::DisplayOf(room, 'X', nullptr, f, false);
  ASSERT_TRUE(d.Room);
  EXPECT_DOUBLE_EQ(d.Room->SetPoint, 21.5);
  EXPECT_FALSE(d.Room->Others);
  EXPECT_FALSE(d.Room->Temperature);

  visu::TPSObj room60 = Make(10060, visu::TValueType::TypeDouble);
  d = visu::DisplayOf(room60, 'X', nullptr, f, false);
  ASSERT_TRUE(d.Room);
  EXPECT_TRUE(d.Room->Others);
  EXPECT_TRUE(d.Room->Temperature);
  EXPECT_FALSE(d.Room->Humidity);
}

TEST(ShowValues, MissingSlotsReadAsNoneAndAreNeverWritten) {
  visu::ClientFormat f;
  // A blinds element on an object of one slot; a 1410 light without slots.
  visu::TPSObj one = Make(0, visu::TValueType::TypeInt);
  ASSERT_EQ(one.ValDataList.size(), 1u);
  one.ValDataList[0].Value.setInt(40);
  visu::ElementDisplay d = visu::DisplayOf(one, 'J', nullptr, f, false);
  EXPECT_EQ(d.Level.value_or(-1), 40);
  EXPECT_EQ(d.LevelSlats.value_or(-1), 0);
  EXPECT_EQ(one.ValDataList.size(), 1u);
  // An index past the end and a negative one both read as type None, which is why the missing slat
  // level above shows as 0.
  EXPECT_EQ(visu::SlotAt(one, 1).OrgType, visu::TValueType::None);
  EXPECT_EQ(visu::SlotAt(one, -1).OrgType, visu::TValueType::None);
  d = visu::DisplayOf(one, 'X', nullptr, f, false);  // not a thermostat code: nothing
  EXPECT_FALSE(d.Room || d.Radiator);
  visu::TPSObj none;
  none.DevCode = 1410;
  none.ObjKind = 'U';
  // For a 1410 light DisplayOf can write slot 0, as the light test shows; with no slots the list
  // must stay empty and the state reads 0.
  d = visu::DisplayOf(none, 'C', nullptr, f, false);
  EXPECT_TRUE(none.ValDataList.empty());
  EXPECT_EQ(d.LightValue.value_or(-1), 0);
}

TEST(ShowValues, ListCells) {
  visu::ClientFormat f;
  visu::TPSObj t = Make(10011, visu::TValueType::TypeDouble);
  t.Format = 1;
  struct Case {
    double v;
    const char* text;
  };
  // For code 10011 the values 4.5 and 30.5 become words, while 6 and 30 stay numbers. Format 1
  // gives one decimal after a comma.
  for (const Case c :
       {Case{4.5, "Off"}, Case{30.5, "On"}, Case{21, "21,0"}, Case{6, "6,0"}, Case{30, "30,0"}}) {
    t.ValDataList[0].Value.setDouble(c.v);
    EXPECT_EQ(visu::ListCellText(t, 0, f), c.text) << c.v;
  }
  visu::TPSObj n = Make(0, visu::TValueType::TypeInt);
  n.ValDataList[0].Value.setInt(4);
  EXPECT_EQ(visu::ListCellText(n, 0, f), "4");
  EXPECT_EQ(visu::ListCellText(n, 3, f), "");
}

TEST(ShowValues, ListGridFromTheListView) {
  visu::VisuModel model;
  model.AddView("Wohnzimmer", std::make_unique<visu::TViewInfo>());
  ASSERT_TRUE(visu::ParseViewContents(model,
                                      "Wohnzimmer=[3&L&Lampe&U&0&0&0&0&0&0;0&3&7&PL=[Wohnzimmer;A;1;1;1;1]]"
                                      "[LI=[0&10;20;300;2;2;20;9;0;0;16777215;Arial;180&150;100;&Name;Wert;&2"
                                      "&(3;1;0=3\x07)&(99;1;0=3\x07)]]]",
                                      0, visu::kItemsOfView));
  const visu::TListInfoView& list = *model.View(0).ListInfoView;
  visu::ListGridContents g = visu::BuildListGrid(model, list);
  // One heading row plus two object rows: index 99 is not in the model, but it keeps its row.
  ASSERT_EQ(g.Rows, 3);
  EXPECT_EQ(g.Cells[0][0], "Name");
  EXPECT_EQ(g.Cells[0][1], "Wert");
  EXPECT_EQ(g.Cells[1][0], "Lampe");
  EXPECT_EQ(g.Cells[1][1], "7");
  EXPECT_EQ(g.Cells[2][0], "");  // unknown object
  EXPECT_TRUE(model.FindObject(3)->IsInList);
  model.FindObject(3)->ValDataList[0].Value.setInt(8);
  // The last argument is the object index, not the grid row: object 3 stands in row 1, which
  // changes from 7 to 8.
  visu::RefreshListRow(g, model, list, 3);
  EXPECT_EQ(g.Cells[1][1], "8");
}

TEST(ShowValues, StateMarks) {
  using visu::StateMark;
  // The mark sits left of the element, from x 100-7 to 100-1, with eight pixels of white from y
  // 120 and four of blue below.
  StateMark m = visu::StateMarkOf('P', 4, 100, 120, 40, 20);
  EXPECT_EQ(m.What, StateMark::Problem);
  EXPECT_EQ(m.White, (visu::MarkRect{93, 120, 99, 128}));
  EXPECT_EQ(m.Blue, (visu::MarkRect{93, 128, 99, 132}));
  // With both bits set, 2 wins over 4. The frame surrounds the element: 100-1, 120-1, 100+40+2,
  // 120+20+2.
  m = visu::StateMarkOf('G', 2 | 4, 100, 120, 40, 20);
  EXPECT_EQ(m.What, StateMark::Unreachable);
  EXPECT_EQ(m.Frame, (visu::MarkRect{99, 119, 142, 142}));
  // At x 1 the mark would begin at -6, so the result is None.
  EXPECT_EQ(visu::StateMarkOf('P', 4, 1, 120, 40, 20).What, StateMark::None);
  EXPECT_EQ(visu::StateMarkOf('J', 4, 100, 120, 40, 20).What, StateMark::None);
}

TEST(ShowValues, BackgroundNamesStayInThePictureFolder) {
  EXPECT_EQ(visu::BackgroundFile("haus.bmp", "/p", false), "/p/haus.bmp");
  EXPECT_EQ(visu::BackgroundFile("C:\\x\\haus.bmp", "/p/", false), "/p/haus.bmp");
  // With the flag set an absolute path is kept whole, but a relative one with ../ shrinks to its
  // file name.
  EXPECT_EQ(visu::BackgroundFile("/etc/haus.bmp", "/p", true), "/etc/haus.bmp");
  EXPECT_EQ(visu::BackgroundFile("../../haus.bmp", "/p", true), "/p/haus.bmp");
}

class FixedMetrics : public visu::TextMetrics {
 public:
  // A fixed seven pixels per character keeps the expected positions independent of installed
  // fonts.
  int TextWidth(const std::string& t) override { return static_cast<int>(t.size()) * 7; }
};

TEST(ViewLayout, AllObjectsLayoutSkipsMacros) {
  visu::VisuModel model;
  for (int i = 0; i < 600; ++i) {
    auto obj = std::make_unique<visu::TPSObj>();
    obj->ObjIdxMain = i;
    obj->ObjKind = i % 30 == 0 ? 'M' : 'U';
    obj->ObjDescr = "Objekt " + std::to_string(i);
    model.AddObject(std::move(obj));
  }
  FixedMetrics m;
  const std::vector<int> placed = visu::AutoArrange(model, 1000, m);
  EXPECT_EQ(placed.size(), 580u);
  // W = 110 (widest text 70 + 20 < 110): 1000 / 170 = 5 columns of 116 rows.
  const visu::TObjView& first = model.Object(1).Views.at(0);
  EXPECT_EQ(first.Left, 10);
  EXPECT_EQ(first.Top, 10);
  EXPECT_EQ(first.Width, 140);
  EXPECT_EQ(first.Height, 45);
  // Columns fill from top to bottom. Entry 116 opens the second one at 10 + 170 = 180, and entry
  // 115 ends the first; a row takes 45 plus a gap of 10.
  const visu::TPSObj& secondColumn = model.Object(placed[116]);
  EXPECT_EQ(secondColumn.Views[0].Left, 180);
  EXPECT_EQ(secondColumn.Views[0].Top, 10);
  EXPECT_EQ(model.Object(placed[115]).Views[0].Top, 10 + 115 * 55);
  EXPECT_TRUE(model.Object(0).Views.empty());  // the macro
}

TEST(ViewLayout, FullModeRemembersThePlacement) {
  visu::FullModeKeeper k;
  EXPECT_FALSE(k.CanLeave());
  const visu::WindowRect screen{0, 0, 1280, 1024};
  EXPECT_EQ(k.EnterFull({5, 6, 800, 600}, screen), screen);
  EXPECT_TRUE(k.CanLeave());
  EXPECT_EQ(k.Remembered(), (visu::WindowRect{5, 6, 800, 600}));
  // An oversized window is cut to 1280-20 by 1024-50; one that fits is unchanged.
  EXPECT_EQ(visu::ClampToScreen({0, 0, 2000, 2000}, 1280, 1024), (visu::WindowRect{0, 0, 1260, 974}));
  EXPECT_EQ(visu::ClampToScreen({0, 0, 800, 600}, 1280, 1024), (visu::WindowRect{0, 0, 800, 600}));
}

}  // namespace

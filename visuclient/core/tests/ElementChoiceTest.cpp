/*
 * Checks how a parsed object, the name of its view and the input right become an ElementChoice:
 * class, letter, look, ranges and event handlers. Parse sends one engine item through the real
 * parser into the emptied model, and Choose hands the result on to ChooseElement. Tests that need
 * a special maximum call Parse, change the object and then call ChooseElement themselves. The
 * reference from Parse belongs to the model and must not be used after the next Parse or Choose,
 * since both clear the objects first. The last test builds its object by hand to reach the lookups
 * directly.
 */
#include "visuclient/core/ElementChoice.h"

#include <gtest/gtest.h>

#include "visuclient/model/ViewContents.h"

namespace {

using visu::ElementClass;
using visu::Handler;

// One object of the view "Wohnzimmer" from an engine answer item:
// head "idx&name&descr&kind&format&valcode&devcode&hdw&unvisible&beep;bits",
// then value type, value and keyed fields.
class Choice : public ::testing::Test {
 protected:
  visu::TPSObj& Parse(const std::string& item) {
    // Without this the objects of earlier items would stay, and Object(0) would not be the one
    // just parsed.
    model.ClearObjects();
    EXPECT_TRUE(visu::ParseViewContents(model, "Wohnzimmer=[" + item + "]]", 0, visu::kItemsOfView)) << item;
    EXPECT_EQ(model.ObjectCount(), 1) << item;
    return model.Object(0);
  }
  visu::ElementChoice Choose(const std::string& item, bool inputOK = true) {
    // The false turns automatic layout off, so that the looks of the item count.
    return visu::ChooseElement(Parse(item), "Wohnzimmer", false, inputOK);
  }
  visu::VisuModel model;
};

// Places the object on the view under the look name L. Cases that append a look call it L too, so
// the placement finds it; without one the object has a placement but no look.
const std::string kPl = "&PL=[Wohnzimmer;L;10;20;100;40]";

TEST_F(Choice, KindByBranchDevCodeAndLook) {
  struct Case {
    const char* name;
    std::string item;
    ElementClass kind;
    char letter;
  };
  // After the semicolon come the bits, the value type and the value; the types used are 0 none, 2
  // state, 3 integer, 4 real and 5 text. Device codes such as 1301 and 1260 win over a look, and
  // 10005 stays a thermostat under a dimmer look. With device code 0 the look decides through NF
  // or UF, and without a look the kind and type do: an integer becomes a gauge, a state a frame
  // or, with pictures, a picture.
  const Case cases[] = {
      {"1410 with an integer type is a colour light", "1&a&A&U&0&0&1410&0&0&0;0&3&1" + kPl,
       ElementClass::ColorLight, 'C'},
      {"1400 without slots' type is a colour light", "1&a&A&U&0&0&1400&0&0&0;0&1&1" + kPl,
       ElementClass::ColorLight, 'C'},
      {"integer without look: gauge", "1&a&A&N&0&0&0&0&0&0;0&3&5" + kPl, ElementClass::Gauge, 'G'},
      {"integer with look NF=2: slider", "1&a&A&N&0&0&0&0&0&0;0&3&5" + kPl + "&VI=[L;T;0;NF=2]",
       ElementClass::Slider, 'R'},
      {"look NF=5: text frame", "1&a&A&N&0&0&0&0&0&0;0&4&5" + kPl + "&VI=[L;T;0;NF=5]",
       ElementClass::TextFrame, 'P'},
      {"1200 without look: dimmer", "1&a&A&N&0&0&1200&0&0&0;0&3&5" + kPl, ElementClass::Dimmer, 'D'},
      {"1350 without look: slider", "1&a&A&N&0&0&1350&0&0&0;0&3&5" + kPl, ElementClass::Slider, 'R'},
      {"1301: blinds whatever the look", "1&a&A&N&0&0&1301&0&0&0;0&3&5" + kPl + "&VI=[L;T;0;NF=1]",
       ElementClass::Blinds, 'J'},
      {"10060 without look: room thermostat", "1&a&A&N&1&0&10060&0&0&0;0&4&20" + kPl,
       ElementClass::RoomThermostat, 'X'},
      {"10005 with dimmer look: room thermostat", "1&a&A&N&1&0&10005&0&0&0;0&4&20" + kPl + "&VI=[L;T;0;NF=3]",
       ElementClass::RoomThermostat, 'X'},
      {"10020 without look: radiator thermostat, also 'X'", "1&a&A&N&1&0&10020&0&0&0;0&4&20" + kPl,
       ElementClass::RadiatorThermostat, 'X'},
      {"1260 takes the dimmer over any look", "1&a&A&U&0&0&1260&0&0&0;0&2&1" + kPl + "&VI=[L;T;0;NF=1]",
       ElementClass::Dimmer, 'D'},
      {"text slot: text frame", "1&a&A&S&0&0&0&0&0&0;0&5&'hallo'" + kPl, ElementClass::TextFrame, 'P'},
      {"button", "1&a&A&B&0&0&0&0&0&0;0&1&0" + kPl, ElementClass::Button, 'B'},
      {"state without pictures: object frame", "1&a&A&U&0&0&0&0&0&0;0&2&1" + kPl, ElementClass::ObjectFrame,
       'Q'},
      {"state with pictures: picture", "1&a&A&U&0&0&0&0&0&0;0&2&1&SI=[1B:Ra;2B:Rb;]" + kPl,
       ElementClass::Picture, 'I'},
      {"look output form 1: text frame", "1&a&A&U&0&0&0&0&0&0;0&2&1" + kPl + "&VI=[L;O;0;UF=1]",
       ElementClass::TextFrame, 'P'},
      {"slot of type none: no element", "1&a&A&U&0&0&0&0&0&0;0&0&0" + kPl, ElementClass::None, ' '},
  };
  for (const Case& c : cases) {
    const visu::ElementChoice e = Choose(c.item);
    EXPECT_EQ(e.Class, c.kind) << c.name;
    // The letter is not enough to tell the classes apart, as both thermostats have 'X', so both
    // are compared.
    EXPECT_EQ(e.Letter, c.letter) << c.name;
  }
}

TEST_F(Choice, DimmerRangesByValCode) {
  struct Case {
    int valCode;
    int kind, min, max, vk;
    char mode;
    bool skala;
  };
  // The codes 40050 and 40060 bring fixed ranges, 0 to 255 and 0 to 100, and ignore the limits of
  // the object. The others take the object's maximum, but only code 7 also keeps its minimum of
  // 10; the rest start at 0.
  const Case cases[] = {
      {40050, 3, 0, 255, 2, 'Z', false}, {40060, 3, 0, 100, 2, 'Z', false}, {40, 1, 0, 80, 2, 'H', true},
      {40049, 1, 0, 80, 2, 'H', true},   {45, 3, 0, 80, 2, 'H', true},      {40110, 3, 0, 80, 2, 'H', true},
      {7, 1, 10, 80, 5, 'H', true},
  };
  for (const Case& c : cases) {
    visu::TPSObj& obj = Parse("1&a&A&N&2&" + std::to_string(c.valCode) + "&1200&0&0&0;0&3&5&MI=10" + kPl);
    // Set after parsing, and followed by a direct ChooseElement, because Choose would parse the
    // item again and lose the value.
    obj.maxVal = 79.5;
    const visu::ElementChoice e = visu::ChooseElement(obj, "Wohnzimmer", false, true);
    EXPECT_EQ(e.Class, ElementClass::Dimmer) << c.valCode;
    EXPECT_EQ(e.DimmerKind, c.kind) << c.valCode;
    EXPECT_EQ(e.Min, c.min) << c.valCode;
    EXPECT_EQ(e.Max, c.max) << c.valCode;  // 79.5 rounds half to even: 80
    EXPECT_EQ(e.VK, c.vk) << c.valCode;
    // The 2 in the item's format field does not reach NK.
    EXPECT_EQ(e.NK, 0) << c.valCode;
    EXPECT_EQ(e.DimmerMode, c.mode) << c.valCode;
    EXPECT_EQ(e.ShowSkala, c.skala) << c.valCode;
  }
}

TEST_F(Choice, GaugeMaximumNotAboveMinimumIsRaisedInTheObject) {
  // A pushed limit can leave the maximum at the minimum.
  visu::TPSObj& obj = Parse("1&a&A&N&1&0&0&0&0&0;0&4&5&MI=10" + kPl);
  // Puts the maximum on the minimum of 10 that the item carries, which would leave the gauge
  // without any range.
  obj.maxVal = 10;
  // ChooseElement takes the object by reference and changes it here: the maximum becomes 10 + 1 =
  // 11, and it stays so in the model. Code that reads the limits before the call therefore sees
  // other numbers than after it.
  const visu::ElementChoice e = visu::ChooseElement(obj, "Wohnzimmer", false, true);
  EXPECT_EQ(e.Class, ElementClass::Gauge);
  EXPECT_EQ(obj.maxVal, 11);
  EXPECT_EQ(e.Max, 11);
  EXPECT_EQ(e.Min, 10);
  EXPECT_EQ(e.DezSt, 1);
  EXPECT_EQ(e.GaugeKind, 'W');
}

TEST_F(Choice, LooksAndTheDefaultLook) {
  // The placement names "Fehlt": the first look is used.
  visu::ElementChoice e = Choose(
      "1&a&A&N&0&0&0&0&0&0;0&3&5&PL=[Wohnzimmer;Fehlt;1;2;3;4]&VI=[Erste;T;0;NF=1;PC=255;BI=0;BO=3;HS=12;HY="
      "3;"
      "NH=1;VF=2]&VI=[Zweite;T;0;NF=2]");
  // Falling back to index 0 needs at least one look; an object without looks gives -1, as checked
  // further down.
  EXPECT_EQ(e.FormIdx, 0);
  EXPECT_EQ(e.Class, ElementClass::Gauge);
  // The keys of the look "Erste" arrive here: PC=255 as the colour, BI=0 and BO=3 as the two
  // bevels by the numbering of BevelFromIdx, and HY=3 as bold and italic together.
  EXPECT_EQ(e.Look.Color, 255);
  EXPECT_EQ(e.Look.BevelInner, format::BevelCut::Lowered);
  EXPECT_EQ(e.Look.BevelOuter, format::BevelCut::Space);
  EXPECT_EQ(e.Look.Head.Size, 12);
  EXPECT_TRUE(e.Look.Head.Style.bold && e.Look.Head.Style.italic);
  EXPECT_TRUE(e.Look.NoHeadline);
  EXPECT_EQ(e.GaugeKind, 'P');

  // Without looks: the fixed default, blinds with border 1, white value font.
  e = Choose("1&a&A&N&0&0&1301&0&0&0;0&3&5" + kPl);
  EXPECT_EQ(e.FormIdx, -1);
  EXPECT_EQ(e.Look.Color, visu::clBtnFace);
  EXPECT_EQ(e.Look.BevelWidth, 1);
  EXPECT_EQ(e.Look.BorderWidth, 1);
  EXPECT_EQ(e.Look.Head.Name, "MS Sans Serif");
  EXPECT_EQ(e.Look.Val.Color, 0xFFFFFF);
  EXPECT_EQ(e.Look.ValColor, 0xFF0000);
  e = Choose("1&a&A&N&0&0&0&0&0&0;0&3&5" + kPl);
  // The same item with device code 0 is a gauge, and its default differs from that of the blinds
  // in the border and in the colour of the value font.
  EXPECT_EQ(e.Look.BorderWidth, 2);
  EXPECT_EQ(e.Look.Val.Color, 0x000000);
}

TEST_F(Choice, HeaderOnlyWhenDescribedExceptFramesAndPictures) {
  // Three blanks count as no description. The gauge therefore loses its header, while the object
  // frame in the next check has one with the very same text.
  EXPECT_FALSE(Choose("1&a&   &N&0&0&0&0&0&0;0&3&5" + kPl).SetHeader);
  EXPECT_TRUE(Choose("1&a&   &U&0&0&0&0&0&0;0&2&1" + kPl).SetHeader);
  EXPECT_TRUE(Choose("1&a&Licht&N&0&0&0&0&0&0;0&3&5" + kPl).SetHeader);
}

TEST_F(Choice, InputWiring) {
  struct Case {
    const char* name;
    std::string item;
    bool inputOK;
    Handler click, mouseDown;
    bool enabled;
    bool blindsNoInput;
  };
  // Left open on purpose: a case adds the number and the bracket, so look + "5]" ends up as
  // "&VI=[L;T;0;NF=5]".
  const std::string look = "&VI=[L;T;0;NF=";
  // Input can be denied in three ways: by inputOK, by the lock bit 256 in front of the value type,
  // and by a 1 in the third field of the look. Denied sliders, buttons, dimmers and thermostats
  // are disabled. Text frames, gauges and blinds stay enabled: a frame keeps its mouse-down
  // handler and loses the click, a gauge loses the click, and blinds raise blindsNoInput instead.
  const Case cases[] = {
      {"slider without input", "1&a&A&N&0&0&1350&0&0&0;0&3&5" + kPl, false, Handler::None, Handler::None,
       false, false},
      {"slider with the lock bit", "1&a&A&N&0&0&1350&0&0&0;256&3&5" + kPl, true, Handler::None, Handler::None,
       false, false},
      {"slider", "1&a&A&N&0&0&1350&0&0&0;0&3&5" + kPl, true, Handler::None, Handler::None, true, false},
      {"button without input", "1&a&A&B&0&0&0&0&0&0;0&1&0" + kPl, false, Handler::None, Handler::None, false,
       false},
      {"button", "1&a&A&B&0&0&0&0&0&0;0&1&0" + kPl, true, Handler::ButtonClick, Handler::None, true, false},
      {"dimmer without input", "1&a&A&N&0&0&1200&0&0&0;0&3&5" + kPl, false, Handler::None, Handler::None,
       false, false},
      {"dimmer", "1&a&A&N&0&0&1200&0&0&0;0&3&5" + kPl, true, Handler::None, Handler::ElementMouseDown, true,
       false},
      {"room thermostat without input", "1&a&A&N&0&0&10060&0&0&0;0&4&5" + kPl, false, Handler::None,
       Handler::None, false, false},
      {"radiator thermostat", "1&a&A&N&0&0&10020&0&0&0;0&4&5" + kPl, true, Handler::FHTContrClick,
       Handler::ElementMouseDown, true, false},
      {"text frame without input", "1&a&A&S&0&0&0&0&0&0;0&5&x" + kPl, false, Handler::None,
       Handler::ElementMouseDown, true, false},
      {"text frame, code 100 without look", "1&a&A&S&0&0&100&0&0&0;0&5&x" + kPl, true, Handler::None,
       Handler::ElementMouseDown, true, false},
      {"text frame, code 1000 without look", "1&a&A&S&0&0&1000&0&0&0;0&5&x" + kPl, true,
       Handler::TextPanelClick, Handler::ElementMouseDown, true, false},
      {"text frame with look, any code", "1&a&A&N&0&0&100&0&0&0;0&3&5" + kPl + look + "5]", true,
       Handler::TextPanelClick, Handler::ElementMouseDown, true, false},
      {"the lock bit reaches the looks", "1&a&A&N&0&0&100&0&0&0;256&3&5" + kPl + look + "5]", true,
       Handler::None, Handler::ElementMouseDown, true, false},
      {"gauge with the lock bit, no look", "1&a&A&N&0&0&0&0&0&0;256&3&5" + kPl, true, Handler::None,
       Handler::None, true, false},
      {"gauge", "1&a&A&N&0&0&0&0&0&0;0&3&5" + kPl, true, Handler::GaugeClick, Handler::None, true, false},
      {"gauge of a look without input", "1&a&A&N&0&0&0&0&0&0;0&3&5" + kPl + "&VI=[L;T;1;NF=1]", true,
       Handler::None, Handler::None, true, false},
      {"picture, code 20 without look", "1&a&A&U&0&0&20&0&0&0;0&2&1&SI=[1B:Ra;]" + kPl, true, Handler::None,
       Handler::ElementMouseDown, true, false},
      {"picture, code 5", "1&a&A&U&0&0&5&0&0&0;0&2&1&SI=[1B:Ra;]" + kPl, true, Handler::ObjPanelClick,
       Handler::ElementMouseDown, true, false},
      {"blinds without input", "1&a&A&N&0&0&1301&0&0&0;0&3&5" + kPl, false, Handler::None, Handler::None,
       true, true},
      {"blinds", "1&a&A&N&0&0&1301&0&0&0;0&3&5" + kPl, true, Handler::None, Handler::None, true, false},
  };
  for (const Case& c : cases) {
    const visu::ElementChoice e = Choose(c.item, c.inputOK);
    // For frames and pictures without a look the device code decides about the click: 1000 and 5
    // have one, 100 and 20 have none. With a look even code 100 gets its click.
    EXPECT_EQ(e.OnClick, c.click) << c.name;
    EXPECT_EQ(e.OnMouseDown, c.mouseDown) << c.name;
    EXPECT_EQ(e.Enabled, c.enabled) << c.name;
    EXPECT_EQ(e.BlindsNoInput, c.blindsNoInput) << c.name;
    // Computed instead of listed in the table: the condition is the whole of "input allowed and
    // class Blinds", since && binds before the question mark. Any other element must have no input
    // event.
    EXPECT_EQ(e.InputEvent, c.inputOK && e.Class == ElementClass::Blinds ? Handler::JaloInput : Handler::None)
        << c.name;
  }
  // The change events are always wired.
  EXPECT_EQ(Choose("1&a&A&N&0&0&1350&0&0&0;0&3&5" + kPl, false).ValChanged, Handler::TrackPnlValChanged);
  // The input right is false in all three checks, so a wired change event says nothing about
  // whether input is allowed.
  EXPECT_EQ(Choose("1&a&A&N&0&0&1200&0&0&0;0&3&5" + kPl, false).ValChanged, Handler::DimmerValChanged);
  EXPECT_EQ(Choose("1&a&A&U&0&0&1405&0&0&0;0&1&1" + kPl, false).ValChanged, Handler::ColorLightValChanged);
}

TEST_F(Choice, AutomaticLayoutIgnoresLooks) {
  visu::TPSObj& obj = Parse("1&a&A&U&0&0&0&0&0&0;0&2&1&SI=[1B:Ra;]" + kPl + "&VI=[L;O;0;UF=3;PC=255]");
  // The item has pictures and a look, and the same object is chosen twice with only the third
  // argument changed. Automatic layout passes over both, giving a plain frame with no look index
  // and the default colour; without it the pictures count again.
  visu::ElementChoice e = visu::ChooseElement(obj, "Wohnzimmer", true, true);
  EXPECT_EQ(e.Class, ElementClass::ObjectFrame);
  EXPECT_EQ(e.FormIdx, -1);
  EXPECT_EQ(e.Look.Color, visu::clBtnFace);
  e = visu::ChooseElement(obj, "Wohnzimmer", false, true);
  EXPECT_EQ(e.Class, ElementClass::Picture);
}

TEST(ElementLookups, BevelsPlacementsAndRounding) {
  using format::BevelCut;
  EXPECT_EQ(visu::BevelFromIdx(0), BevelCut::Lowered);
  EXPECT_EQ(visu::BevelFromIdx(1), BevelCut::None);
  EXPECT_EQ(visu::BevelFromIdx(2), BevelCut::Raised);
  EXPECT_EQ(visu::BevelFromIdx(3), BevelCut::Space);
  // An index past the four known ones gives Raised, the same as 2.
  EXPECT_EQ(visu::BevelFromIdx(7), BevelCut::Raised);
  visu::TPSObj obj;
  // The object has neither placements nor looks yet, the one state in which the look index is -1.
  EXPECT_EQ(visu::FindVisuFormIdx(obj, "V"), -1);
  // The first placement keeps empty names, so that finding index 1 proves a search by name and not
  // just the first entry.
  obj.Views.resize(2);
  obj.Views[1].Name = "V";
  obj.Views[1].VisuName = "B";
  obj.VisuForm.resize(2);
  obj.VisuForm[0].VisuName = "A";
  obj.VisuForm[1].VisuName = "B";
  EXPECT_EQ(visu::FindViewPlacement(obj, "V"), 1);
  EXPECT_EQ(visu::FindViewPlacement(obj, "W"), -1);
  EXPECT_EQ(visu::FindVisuFormIdx(obj, "V"), 1);
  // "W" has no placement, yet the object has looks, so the first one is used instead of -1.
  EXPECT_EQ(visu::FindVisuFormIdx(obj, "W"), 0);
  // Halves go to the even neighbour, so 2.5 and 3.5 move in different directions.
  EXPECT_EQ(visu::RoundEven(2.5), 2);
  EXPECT_EQ(visu::RoundEven(3.5), 4);
  EXPECT_EQ(visu::RoundEven(-2.5), -2);
  // Too large a number is held at the largest int; a plain conversion of 1e300 to int would be
  // undefined.
  EXPECT_EQ(visu::RoundEven(1e300), 2147483647);
}

}  // namespace

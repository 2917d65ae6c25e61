/*
 * Checks the rules of the look dialog and the session that edits a look, without opening a window.
 * Showing a kind loads its default into the edited look; switching to another kind or storing
 * writes the edits back into the project, unless the session edits a single object. Rebuilding
 * applies the bevel rule in between. One test follows a stored default into its line of the global
 * data, and the last covers the colour names and typed numbers.
 */
#include <gtest/gtest.h>

#include "configurator/model/GlobalDataFile.h"
#include "visual/designer/core/LookRules.h"
#include "visual/designer/core/SystemColours.h"

namespace designer {
namespace {

using model::LookKind;

TEST(LookRules, KindIndexOfEveryLetter) {
  struct Case {
    char letter;
    int devCode;
    int kind;
  };
  // The thermostat letter alone does not decide: X with 10015 is the room kind, with 10016 the
  // radiator kind. A blank counts as a button.
  const Case cases[] = {{'B', 0, kButton},
                        {' ', 0, kButton},
                        {'D', 0, kDimmer},
                        {'G', 0, kGauge},
                        {'J', 0, kBlinds},
                        {'P', 0, kText},
                        {'Q', 0, kObjectFrame},
                        {'R', 0, kSlider},
                        {'X', 10016, kRadiatorThermostat},
                        {'Y', 10017, kRadiatorThermostat},
                        {'X', 10015, kRoomThermostat},
                        {'Y', 0, kRoomThermostat}};
  for (const Case& c : cases) EXPECT_EQ(KindIndexOf(c.letter, c.devCode), c.kind) << c.letter << c.devCode;
}

TEST(LookRules, SwitchesPerKind) {
  EXPECT_FALSE(SwitchesOf(kText).valueColour);
  EXPECT_FALSE(SwitchesOf(kObjectFrame).noHeadline);
  EXPECT_TRUE(SwitchesOf(kGauge).valueShown);
  EXPECT_FALSE(SwitchesOf(kGauge).third);
  EXPECT_TRUE(SwitchesOf(kDimmer).third);
  EXPECT_EQ(SwitchesOf(kSlider).thirdCaption, "Skala anzeigen");
  EXPECT_FALSE(SwitchesOf(kButton).panel);
  EXPECT_EQ(SwitchesOf(kRoomThermostat).valueShownCaption, "Ist-Temperatur anzeigen");
  EXPECT_EQ(SwitchesOf(kRoomThermostat).thirdCaption, "Luftfeuchtigkeit anzeigen");
  EXPECT_EQ(SwitchesOf(kRadiatorThermostat).thirdCaption, "Ventilstellung anzeigen");
  EXPECT_EQ(std::string(KindEntry(kRadiatorThermostat)), "Heizk\xF6rperthermostat");
}

TEST(LookSession, GaugeColourSurvivesAKindSwitchAndIsStored) {
  model::Project p;
  LookSession s(&p);
  s.Show(kGauge);
  s.DemoPnl.BarColor = 0x00FF00;
  // The switch first stores the gauge and then loads the slider's default over the same look, so
  // the order decides whether the edited colour survives.
  s.Show(kSlider);
  EXPECT_EQ(p.look(LookKind::Gauge).BarColor, 0x00FF00);
  EXPECT_NE(s.DemoPnl.BarColor, 0x00FF00);
  s.Show(kGauge);
  EXPECT_EQ(s.DemoPnl.BarColor, 0x00FF00);
  EXPECT_EQ(s.ActDemoForm(), kGauge);
}

TEST(LookSession, BevelWidthZeroByKind) {
  struct Case {
    int kind;
    int demo;    // bevel width the demo draws with
    int stored;  // bevel width of the stored default
  };
  // Text and gauge may draw without a bevel, so 0 stays in the edited look and becomes 1 only on
  // storing. The other kinds here are raised to 1 as soon as the demo is rebuilt.
  const Case cases[] = {
      {kText, 0, 1},   {kGauge, 0, 1},  {kObjectFrame, 1, 1},    {kSlider, 1, 1},
      {kDimmer, 1, 1}, {kBlinds, 1, 1}, {kRoomThermostat, 1, 1}, {kRadiatorThermostat, 1, 1}};
  for (const Case& c : cases) {
    model::Project p;
    LookSession s(&p);
    s.Show(c.kind);
    s.DemoPnl.Panel.BevelWidth = 0;
    s.Rebuild();
    EXPECT_EQ(s.DemoPnl.Panel.BevelWidth, c.demo) << c.kind;
    s.Store();
    EXPECT_EQ(p.look(LookKindOf(c.kind)).Panel.BevelWidth, c.stored) << c.kind;
    // Storing also ends the demo, which leaves no kind shown.
    EXPECT_EQ(s.ActDemoForm(), -1);
  }
  // The button stores no bevels.
  model::Project p;
  const model::TPanelInfo before = p.look(LookKind::Button).Panel;
  LookSession s(&p);
  s.Show(kButton);
  s.DemoPnl.Panel.BevelWidth = 0;
  s.DemoPnl.Panel.Color = 0x123456;
  s.DemoSize = {77, 33};
  s.Store();
  const model::DefaultLook& b = p.look(LookKind::Button);
  EXPECT_EQ(b.Panel.BevelWidth, before.BevelWidth);
  // The button keeps its colour in a field of its own, so the panel colour of the edited look ends
  // up there and the stored panel stays as it was.
  EXPECT_EQ(b.ButtonColor, 0x123456);
  EXPECT_EQ(b.Width, 77);
  EXPECT_EQ(b.Height, 33);
}

TEST(LookSession, RadiatorStoresIntoRoomThermostatDefault) {
  model::Project p;
  LookSession s(&p);
  s.Show(kRadiatorThermostat);
  s.DemoPnl.Stretch = true;
  s.DemoPnl.NoValue = true;
  s.DemoPnl.FontVal.Size = 14;
  s.DemoSize = {300, 90};
  // Leaving the radiator kind is what stores it. Both thermostat kinds share one default, so the
  // room kind shows these values next.
  s.Show(kText);
  const model::DefaultLook& d = p.look(LookKind::RoomThermostat);
  EXPECT_TRUE(d.Stretch);
  EXPECT_TRUE(d.NoValue);
  EXPECT_EQ(d.FontVal.Size, 14);
  EXPECT_EQ(d.Width, 300);
  s.Show(kRoomThermostat);
  EXPECT_TRUE(s.DemoPnl.Stretch);
  EXPECT_EQ(s.DemoSize, (Size{300, 90}));
}

TEST(LookSession, ObjectModeStoresNoDefault) {
  model::Project p;
  const model::DefaultLook before = p.look(LookKind::Text);
  LookSession s(&p);
  // The mode must be set before the first Show, which would otherwise load the default and replace
  // the size of 150 x 50.
  s.Mode = 2;
  s.DemoSize = {150, 50};
  s.Show(kText);
  s.DemoPnl.NoHeadline = !before.NoHeadline;
  s.Store();
  EXPECT_EQ(p.look(LookKind::Text).NoHeadline, before.NoHeadline);
  EXPECT_EQ(s.DemoSize, (Size{150, 50}));
}

TEST(LookRules, ValueShownSetsNoValueAndOutValIdx) {
  model::TVisuForm f;
  // Two fields describe the same switch and change together: hidden is NoValue with index 0, shown
  // is index 1.
  SetValueShown(f, false);
  EXPECT_TRUE(f.NoValue);
  EXPECT_EQ(f.OutValIdx, 0);
  SetValueShown(f, true);
  EXPECT_FALSE(f.NoValue);
  EXPECT_EQ(f.OutValIdx, 1);
}

TEST(LookRules, StoredDefaultReachesTheGlobalDataLine) {
  model::Project p;
  LookSession s(&p);
  s.Show(kGauge);
  // The fourth value is 0 here but 1 in the line below, since storing raises the bevel width to at
  // least 1.
  s.DemoPnl.Panel = {0x00FF00, 2, 3, 0, 4, true};
  s.DemoPnl.NoHeadline = true;
  s.DemoPnl.BarColor = 0x0000FF;
  SetValueShown(s.DemoPnl, false);
  s.DemoSize = {240, 70};
  s.Store();
  const std::vector<std::string> lines = model::DefaultLookLines(p);
  // Colours are written as decimal numbers, 0x00FF00 as 65280, and true as -1. After the six panel
  // values come the size, the headline switch, the bar colour and the hidden value.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "GAUGEP=65280;2;3;1;4;-1;240;70;-1;255;-1"), lines.end());
}

TEST(SystemColours, ChoicesAndTypedNumbers) {
  EXPECT_EQ(ColourOfChoice("Buttonfl\xE4"
                           "che"),
            model::clBtnFace);
  // Index 24 is 0x18 in the low byte, under the 0xFF that marks a system colour.
  EXPECT_EQ(ColourOfChoice("Infohintergrund"), static_cast<model::Colour>(0xFF000018));
  EXPECT_EQ(ColourOfChoice("Men\xFC"
                           "balken"),
            static_cast<model::Colour>(0xFF00001E));
  EXPECT_EQ(ColourOfChoice("255"), 255);
  // A leading dollar sign makes the number hexadecimal. A text that is neither a listed name nor a
  // number, such as "rot", gives no colour.
  EXPECT_EQ(ColourOfChoice("$FF00"), 0xFF00);
  EXPECT_EQ(ColourOfChoice("rot"), std::nullopt);
  EXPECT_EQ(SystemColourChoices().size(), 7u);
}

}  // namespace
}  // namespace designer

/*
 * Checks how an object and its look become an element on a view: the kind letter, the plan and
 * look that belong to the view, the default fields a kind takes over, the track range made from
 * the value limits, and the picture of a state. The tests build objects in memory and call the
 * rules directly. Larger rules run from tables of cases, and a failure names its case. Nothing is
 * carried from one test to the next.
 */
#include <gtest/gtest.h>

#include "visual/designer/core/ElementKinds.h"

namespace designer {
namespace {

using model::TPSObj;
using model::TVisuForm;

TEST(ElementKinds, KindOfEveryRule) {
  struct Case {
    const char* what;
    char art;
    const char* typ;
    int devCode;
    int outKind;
    int outForm;
    const char* typInfoB;
    char kind;
  };
  // The rows fix which rule wins. Type Jalousie beats device code 1250, and code 10005 gives X for
  // type Dimmer but G when the output kind is 1. The thermostat codes end sharply: 10019 is X,
  // 10020 is Y and 10021 falls back to D.
  const Case cases[] = {
      {"dimmer type, room thermostat code", 'N', "Dimmer", 10005, 0, 0, "", 'X'},
      {"last room thermostat code", 'N', "Dimmer", 10019, 0, 0, "", 'X'},
      {"radiator thermostat code", 'N', "Dimmer", 10020, 0, 0, "", 'Y'},
      {"below the thermostats", 'N', "Dimmer", 10000, 0, 0, "", 'D'},
      {"above the thermostats", 'N', "Dimmer", 10021, 0, 0, "", 'D'},
      {"blinds before the dimmer code", 'N', "Jalousie", 1250, 0, 0, "", 'J'},
      {"slatted blinds", 'N', "JaloLam", 0, 0, 0, "", 'J'},
      {"device with a dimmer code", 'U', "Licht", 1260, 0, 0, "", 'D'},
      {"gauge output", 'N', "Zahl", 0, 1, 0, "", 'G'},
      {"slider output", 'N', "Zahl", 0, 2, 0, "", 'R'},
      {"dimmer output", 'N', "Zahl", 0, 3, 0, "", 'D'},
      {"thermostat only with dimmer output", 'N', "Zahl", 10005, 1, 0, "", 'G'},
      {"other output kind", 'N', "Zahl", 0, 5, 0, "", 'P'},
      {"text object", 'S', "Text", 0, 1, 0, "", 'P'},
      {"button object", 'B', "Knopf", 0, 0, 0, "", 'B'},
      {"no state pictures", 'U', "Licht", 0, 0, 0, "", 'Q'},
      {"state pictures", 'U', "Licht", 0, 0, 0, "1B:RUP_BulbSa", 'I'},
      {"text form", 'U', "Licht", 0, 0, 1, "", 'P'},
      {"colour light 1405", 'U', "Licht", 1405, 0, 2, "", 'C'},
      {"colour light default form", 'U', "Licht", 1400, 0, 0, "", 'C'},
      {"other form", 'U', "Licht", 0, 0, 3, "", 'I'},
      {"other letter as a device", 'F', "Licht", 0, 0, 2, "", 'Q'},
  };
  for (const Case& c : cases) {
    TPSObj o;
    o.ObjArt = c.art;
    o.ObjTyp = c.typ;
    o.DevCode = c.devCode;
    o.TypInfoB = c.typInfoB;
    TVisuForm look;
    look.OutKindNumIdx = c.outKind;
    look.OutForm = c.outForm;
    EXPECT_EQ(ElementKindOf(o, look), c.kind) << c.what;
  }
}

TEST(ElementKinds, PlanAndLookOfTheView) {
  TPSObj o;
  o.Plan = {{"Keller", "Gross"}, {"Wohnzimmer", "Klein"}, {"Wohnzimmer", "Gross"}};
  EXPECT_EQ(FindPlanIdx(o, "Wohnzimmer"), 1);
  // View names are compared with case, and a view without a plan gives -1.
  EXPECT_EQ(FindPlanIdx(o, "wohnzimmer"), -1);
  EXPECT_EQ(FindVisuIdx(o, "Wohnzimmer"), -1);  // no looks at all
  o.VisuForm.resize(2);
  o.VisuForm[0].VisuName = "Gross";
  o.VisuForm[1].VisuName = "Klein";
  EXPECT_EQ(FindVisuIdx(o, "Wohnzimmer"), 1);
  EXPECT_EQ(FindVisuIdx(o, "Keller"), 0);
  // A plan that names a look the object lacks falls back to look 0; a view without a plan still
  // gives -1.
  o.Plan[1].VisuName = "Fehlt";
  EXPECT_EQ(FindVisuIdx(o, "Wohnzimmer"), 0);
  EXPECT_EQ(FindVisuIdx(o, "Bad"), -1);
}

TEST(ElementKinds, GroupDefaultsTakeOnlyTheGroupsFields) {
  model::Project p;
  // The defaults all get the same values, which differ from those of a fresh look, so a field that
  // arrives shows that the kind copies it.
  for (auto& l : p.Looks) {
    l.Width = 111;
    l.Height = 22;
    l.Panel.Color = 0x123456;
    l.NoHeadline = l.NoValue = l.Stretch = true;
    l.BarColor = 0x00FF00;
    l.FontHead.Name = "Arial";
  }
  struct Case {
    char kind;
    bool noHeadline, barColour, noValue, stretch, panel;
  };
  const Case cases[] = {{'P', true, false, false, false, true}, {'Q', false, true, false, false, true},
                        {'C', false, true, false, false, true}, {'G', true, true, true, false, true},
                        {'R', true, false, true, true, true},   {'D', true, false, true, true, true},
                        {'J', true, false, true, false, true},  {'X', true, false, true, true, true},
                        {'Y', true, false, true, true, true},   {'B', false, false, false, false, false}};
  for (const Case& c : cases) {
    TVisuForm look;
    CopyKindDefaults(p, c.kind, look);
    SCOPED_TRACE(c.kind);
    EXPECT_EQ(look.Width, 111);
    EXPECT_EQ(look.Height, 22);
    EXPECT_EQ(look.FontHead.Name, "Arial");
    EXPECT_EQ(look.NoHeadline, c.noHeadline);
    EXPECT_EQ(look.BarColor == 0x00FF00, c.barColour);
    EXPECT_EQ(look.NoValue, c.noValue);
    EXPECT_EQ(look.Stretch, c.stretch);
    EXPECT_EQ(look.Panel.Color == 0x123456, c.panel);
  }
  TVisuForm picture;
  CopyKindDefaults(p, 'I', picture);
  EXPECT_EQ(picture.Width, 0);
}

TEST(ElementKinds, SliderAndDimmerRanges) {
  struct Case {
    int valCode;
    double min, max;
    TrackRange slider, dimmer;
  };
  // Halves round to the even number: 80.5 gives 80, 81.5 gives 82 and 2.5 gives 2. Code 40 and the
  // five-digit codes start at 0 in place of the minimum 5, while the slider of code 45 keeps it.
  // For the dimmer, 40050 ends at 255 and 40060 at 100, although the maximum is 80.
  const Case cases[] = {
      {40, 5, 80.5, {1, 0, 80, 2, 0}, {1, 0, 80, 2, 0}},
      {40049, 5, 81.5, {1, 0, 82, 2, 0}, {1, 0, 82, 2, 0}},
      {40050, 5, 80, {1, 0, 80, 2, 0}, {1, 0, 255, 2, 0}},
      {40060, 5, 80, {1, 0, 80, 2, 0}, {1, 0, 100, 2, 0}},
      {40110, 5, 80, {1, 0, 80, 2, 0}, {2, 0, 80, 2, 0}},
      {45, 5, 80, {1, 5, 80, 5, 1}, {2, 0, 80, 2, 0}},
      {20, 2.5, 3.5, {1, 2, 4, 5, 1}, {1, 2, 4, 5, 1}},
  };
  for (const Case& c : cases) {
    TPSObj o;
    o.ValCode = c.valCode;
    o.minVal = c.min;
    o.maxVal = c.max;
    EXPECT_EQ(SliderRange(o), c.slider) << c.valCode;
    EXPECT_EQ(DimmerRange(o), c.dimmer) << c.valCode;
  }
}

TEST(ElementKinds, StatePictureEntry) {
  TPSObj o;
  // State n reads the entry numbered n + 1. The letter after the colon and a folder are cut off,
  // so state 1 turns 2B:P/bilder/an.png into an.png, but the lone X of entry 3 stays.
  o.TypInfoB = "1B:Paus.png;2B:P/bilder/an.png;3B:X";
  o.VisuForm.resize(2);
  o.VisuForm[1].TypInfoB = "2B:Beigen.png";
  EXPECT_EQ(StatePictureEntry(o, 0, 1), "an.png");  // look 0 has none of its own
  EXPECT_EQ(StatePictureEntry(o, -1, 0), "aus.png");
  EXPECT_EQ(StatePictureEntry(o, 1, 1), "eigen.png");
  EXPECT_EQ(StatePictureEntry(o, 1, 0), "");  // the look's list replaces the object's
  EXPECT_EQ(StatePictureEntry(o, -1, 2), "X");
  // A state without an entry gives an empty text.
  EXPECT_EQ(StatePictureEntry(o, -1, 5), "");
}

}  // namespace
}  // namespace designer

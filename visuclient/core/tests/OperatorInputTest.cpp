/*
 * Checks the step from an operator's action to a changed object: typed texts, state steps and
 * choices, sliders, dimmers, blinds and thermostats, and the decision which action a click leads
 * to. The writing functions change the value slots of a TPSObj and set NewValue to mark that
 * something is to be sent, and the tests read both afterwards. A refused text or an unchanged
 * level must leave NewValue false, so tests that repeat a write clear it by hand first. Objects
 * come either from engine items through the Input fixture or from MakeObject by device code and
 * type.
 */
#include "visuclient/core/OperatorInput.h"
#include "visuclient/core/TimeTableCells.h"

#include <gtest/gtest.h>

#include "visuclient/model/ValueText.h"
#include "visuclient/model/ViewContents.h"
#include "visuclient/model/tests/ModelFixtures.h"

namespace {

using visu::TValueType;

// Objects of the view "Flur" from engine answer items (head
// "idx&name&descr&kind&format&valcode&devcode&hdw&unvisible&beep;bits",
// then value type, value and keyed fields).
class Input : public ::testing::Test {
 protected:
  visu::TPSObj& Parse(const std::string& item) {
    // Keeps the model at one object. It also ends the life of the object from the previous Parse,
    // so older references must not be used any more.
    model.ClearObjects();
    EXPECT_TRUE(visu::ParseViewContents(model, "Flur=[" + item + "]]", 0, visu::kItemsOfView)) << item;
    EXPECT_EQ(model.ObjectCount(), 1) << item;
    return model.Object(0);
  }
  visu::VisuModel model;
};

const std::string kPl = "&PL=[Flur;L;10;20;100;40]";
// The texts are numbered from 1 but the stored state counts from 0: value 0 shows "aus" and value
// 2 shows "an".
const std::string kThreeStates = "&TI=[1Z:aus;2Z:halb;3Z:an;]";

TEST_F(Input, ValueInputByFirstSlotType) {
  struct Case {
    const char* name;
    std::string item;
    int inpArt;
    const char* shown;
    const char* typed;
    bool accepted;
    const char* after;  // the value text afterwards
  };
  // In the refused rows the text afterwards equals the one shown at the start: "4x2" leaves the 7
  // in place. Accepted reals come back in the client's format, so "18.5" reads "18,5".
  const Case cases[] = {
      {"integer", "1&a&A&N&0&0&0&0&0&0;0&3&7", visu::kInputInteger, "7", "42", true, "42"},
      {"integer with blanks before", "1&a&A&N&0&0&0&0&0&0;0&3&7", visu::kInputInteger, "7", " -3", true,
       "-3"},
      {"integer typo", "1&a&A&N&0&0&0&0&0&0;0&3&7", visu::kInputInteger, "7", "4x2", false, "7"},
      {"integer empty", "1&a&A&N&0&0&0&0&0&0;0&3&7", visu::kInputInteger, "7", "", false, "7"},
      {"real German", "1&a&A&N&1&0&0&0&0&0;0&4&21,5", visu::kInputReal, "21,5", "19,5", true, "19,5"},
      {"real typed with a point", "1&a&A&N&1&0&0&0&0&0;0&4&21,5", visu::kInputReal, "21,5", "18.5", true,
       "18,5"},
      {"real typo", "1&a&A&N&1&0&0&0&0&0;0&4&21,5", visu::kInputReal, "21,5", "1,2,3", false, "21,5"},
      {"text", "1&a&A&N&0&0&0&0&0&0;0&5&'Hallo'", visu::kInputText, "Hallo", "Tschüss", true, "Tschüss"},
      {"state by text", "1&a&A&U&0&0&0&0&0&0;0&2&0" + kThreeStates, visu::kInputText, "aus", "an", true,
       "an"},
      {"unknown state text keeps the state", "1&a&A&U&0&0&0&0&0&0;0&2&1" + kThreeStates, visu::kInputText,
       "halb", "ann", false, "halb"},
  };
  for (const Case& c : cases) {
    visu::TPSObj& obj = Parse(c.item);
    const auto start = visu::StartValueInput(obj, model.Format);
    // Stops the test here, because start is dereferenced below and may hold nothing.
    ASSERT_TRUE(start) << c.name;
    EXPECT_EQ(start->InpArt, c.inpArt) << c.name;
    EXPECT_EQ(start->InpStr, c.shown) << c.name;
    // Taken before the input, since typing a text such as "an" into a state object must not turn
    // its slot into a text slot.
    const TValueType before = obj.ValDataList[0].OrgType;
    EXPECT_EQ(visu::ApplyValueInput(obj, c.typed, model.Format), c.accepted) << c.name;
    EXPECT_EQ(obj.NewValue, c.accepted) << c.name;
    EXPECT_EQ(visu::ObjValueToText(obj, model.Format), c.after) << c.name;
    EXPECT_EQ(obj.ValDataList[0].OrgType, before) << c.name;
  }
}

TEST_F(Input, RealInputInAPointFormat) {
  // Has to come before Parse, as the 1.25 in the item is read with the model's format.
  model.Format.DecimalSeparator = '.';
  visu::TPSObj& obj = Parse("1&a&A&N&2&0&0&0&0&0;0&4&1.25");
  EXPECT_EQ(visu::StartValueInput(obj, model.Format)->InpStr, "1.25");
  // The leniency works in one direction only: a client with a decimal comma also takes a point,
  // but a client with a decimal point refuses a comma.
  EXPECT_FALSE(visu::ApplyValueInput(obj, "3,5", model.Format));
  EXPECT_TRUE(visu::ApplyValueInput(obj, "3.5", model.Format));
  EXPECT_DOUBLE_EQ(obj.ValDataList[0].Value.asDouble(), 3.5);
}

TEST_F(Input, StepsThroughTheStatesAndBack) {
  visu::TPSObj& obj = Parse("1&a&A&U&0&0&0&0&0&0;0&2&0" + kThreeStates + kPl + "&VI=[L;O;0;IN=0]");
  EXPECT_TRUE(visu::ObjPanelSteps(obj, "Flur", false));
  EXPECT_EQ(visu::TextPanelClickAction(obj, "Flur", false), visu::TextPanelAction::Step);
  // Starting from 0 with three states, the step after 2 leads back to 0.
  for (int expected : {1, 2, 0, 1}) {
    // Cleared in every round, so that the check below shows the mark set by this very step.
    obj.NewValue = false;
    visu::StepState(obj);
    EXPECT_EQ(obj.ValDataList[0].Value.asInt(), expected);
    EXPECT_TRUE(obj.NewValue);
  }
  // A state beyond the list starts again at 0.
  obj.ValDataList[0].Value.setInt(7);
  // From 7 the result is 0 and not (7 + 1) % 3 = 2, so the wrap is a comparison with the number of
  // states, not a remainder.
  visu::StepState(obj);
  EXPECT_EQ(obj.ValDataList[0].Value.asInt(), 0);
}

TEST_F(Input, StepOrChoiceByLookAndStateCount) {
  struct Case {
    const char* name;
    std::string item;
    bool allObjects;
    bool steps;
    visu::TextPanelAction text;
  };
  const std::string two = "1&a&A&U&0&0&0&0&0&0;0&2&0&TI=[1Z:zu;2Z:auf;]" + kPl;
  const std::string three = "1&a&A&U&0&0&0&0&0&0;0&2&0" + kThreeStates + kPl;
  // The two functions answer for different elements and may disagree. Without a look two states
  // step and three do not, and a text panel does nothing. With a look IN decides between step (0)
  // and choice (1). For all objects the look is passed over: the number of states counts again,
  // and the text panel opens the input. A 1 in the look's third field stops the text panel but
  // does not change ObjPanelSteps.
  const Case cases[] = {
      {"two states, no look", two, false, true, visu::TextPanelAction::None},
      {"three states, no look", three, false, false, visu::TextPanelAction::None},
      {"three states, all objects", three + "&VI=[L;O;0;IN=0]", true, false, visu::TextPanelAction::Input},
      {"two states, all objects", two + "&VI=[L;O;0;IN=1]", true, true, visu::TextPanelAction::Input},
      {"look says choice", two + "&VI=[L;O;0;IN=1]", false, false, visu::TextPanelAction::Choice},
      {"look says step", three + "&VI=[L;O;0;IN=0]", false, true, visu::TextPanelAction::Step},
      {"look without input", three + "&VI=[L;O;1;IN=0]", false, true, visu::TextPanelAction::None},
      {"numeric object with look", "1&a&A&N&0&0&0&0&0&0;0&3&5" + kPl + "&VI=[L;O;0;IN=0]", false, true,
       visu::TextPanelAction::Input},
  };
  for (const Case& c : cases) {
    visu::TPSObj& obj = Parse(c.item);
    EXPECT_EQ(visu::ObjPanelSteps(obj, "Flur", c.allObjects), c.steps) << c.name;
    EXPECT_EQ(visu::TextPanelClickAction(obj, "Flur", c.allObjects), c.text) << c.name;
  }
}

TEST_F(Input, StateChoiceList) {
  visu::TPSObj& obj = Parse("1&a&A&U&0&0&0&0&0&0;0&2&2&TI=[1Z:aus;2Z:halb;3Z:an;5Z:weg;]");
  // The list ends at the first gap in the numbering: 4 is missing, so "weg" with number 5 is not
  // offered. That keeps a row number equal to the state value.
  EXPECT_EQ(visu::StateTexts(obj), (std::vector<std::string>{"aus", "halb", "an"}));
  EXPECT_EQ(visu::ChoiceRow(obj), 2);
  obj.ValDataList[0].Value.setInt(4);
  // State 4 has no row in the shortened list, so no row is selected.
  EXPECT_EQ(visu::ChoiceRow(obj), -1);
  // A row of -1 means that nothing was chosen; the object must not be marked for sending.
  visu::ApplyStateChoice(obj, -1);
  EXPECT_FALSE(obj.NewValue);
  visu::ApplyStateChoice(obj, 1);
  EXPECT_TRUE(obj.NewValue);
  EXPECT_EQ(obj.ValDataList[0].Value.asInt(), 1);
}

TEST(Instructions, ButtonsAndPushButtons) {
  using K = visu::ViewInstruction;
  struct Case {
    const char* text;
    K::Kind kind;
    const char* view;
  };
  // The text is compared without outer blanks and without regard to case, but as a whole:
  // "Vollbild 2" is not the full-screen word and so names a view. The view name is handed on
  // trimmed, and a text of blanks only is no instruction.
  const Case cases[] = {
      {" vollbild ", K::FullScreen, ""},
      {"VOLLBILD", K::FullScreen, ""},
      {"Fenster", K::Window, ""},
      {"  fenSTER", K::Window, ""},
      {" Küche ", K::OpenView, "Küche"},
      {"   ", K::None, ""},
      {"", K::None, ""},
      {"Vollbild 2", K::OpenView, "Vollbild 2"},
  };
  for (const Case& c : cases) {
    visu::TPSObj button = visutest::MakeObject(0, TValueType::TypeInt);
    button.TypInfo = c.text;
    const K b = visu::ButtonInstruction(button);
    EXPECT_EQ(b.What, c.kind) << c.text;
    EXPECT_EQ(b.View, c.view) << c.text;
    // The same text as a push button's unit.
    visu::TPSObj taster = visutest::MakeObject(0, TValueType::TypeUser);
    // For a push button TypInfo holds the word "taster" and the states, so the instruction comes
    // from OUnit, where a plain button has it in TypInfo.
    taster.TypInfo = "taster;1Z:aus;2Z:an;";
    taster.OUnit = c.text;
    EXPECT_EQ(visu::TasterInstruction(taster).What, c.kind) << c.text;
  }
  visu::TPSObj plain = visutest::MakeObject(0, TValueType::TypeUser);
  plain.TypInfo = "1Z:aus;2Z:an;";
  plain.OUnit = "Küche";
  // Without "taster" in front, the same unit is only a unit and must not open a view.
  EXPECT_EQ(visu::TasterInstruction(plain).What, K::None);
}

TEST(Handlers, ButtonPressResendsTheCurrentValue) {
  visu::TPSObj obj = visutest::MakeObject(0, TValueType::TypeInt);
  obj.ValDataList[0].Value.setInt(3);
  // The value stays 3, so the mark has to be set without comparing old and new, unlike in the
  // level writes below.
  visu::PressButton(obj);
  EXPECT_TRUE(obj.NewValue);
  EXPECT_EQ(obj.ValDataList[0].Value.asInt(), 3);
  EXPECT_EQ(obj.ValDataList[0].OrgType, TValueType::TypeInt);
}

TEST(Handlers, LevelWritesMarkOnlyChanges) {
  struct Case {
    const char* name;
    std::uint16_t devCode;
    TValueType type;
    // Each row brings its own call with fixed arguments, so the loop can run exactly the same
    // write twice.
    std::function<bool(visu::TPSObj&)> write;
    std::vector<double> slots;  // afterwards
  };
  // How many slots are written depends on the device code: 1250 takes switch and level, 1260 the
  // colour temperature as well, 1400 all six values. For 1410 only three are expected, and the
  // first is 1 although the first argument is 0. 1200 behaves like the slider and stores just the
  // rounded level, 55.4 as 55.
  const Case cases[] = {
      {"slider on an integer rounds halves to even",
       0,
       TValueType::TypeInt,
       [](visu::TPSObj& o) { return visu::WriteSlider(o, 42.5); },
       {42}},
      {"slider on a real",
       0,
       TValueType::TypeDouble,
       [](visu::TPSObj& o) { return visu::WriteSlider(o, 42.5); },
       {42.5}},
      {"plain dimmer as the slider",
       1200,
       TValueType::TypeInt,
       [](visu::TPSObj& o) { return visu::WriteDimmer(o, 1, 55.4, 3000); },
       {55}},
      {"white dimmer",
       1250,
       TValueType::TypeUser,
       [](visu::TPSObj& o) { return visu::WriteDimmer(o, 1, 55, 0); },
       {1, 55}},
      {"tunable white",
       1260,
       TValueType::TypeUser,
       [](visu::TPSObj& o) { return visu::WriteDimmer(o, 1, 55, 3000); },
       {1, 55, 3000}},
      {"colour light",
       1400,
       TValueType::TypeInt,
       [](visu::TPSObj& o) { return visu::WriteColorLight(o, 1, 0, 200, 1000, 200, 3000); },
       {1, 0, 200, 1000, 200, 3000}},
      {"seven colours",
       1410,
       TValueType::TypeInt,
       [](visu::TPSObj& o) { return visu::WriteColorLight(o, 0, 0, 80, 4, 9, 9); },
       {1, 80, 4}},
      {"blinds",
       1301,
       TValueType::TypeInt,
       [](visu::TPSObj& o) { return visu::WriteBlinds(o, 60, 30); },
       {60, 30}},
  };
  for (const Case& c : cases) {
    visu::TPSObj obj = visutest::MakeObject(c.devCode, c.type);
    // This needs a fresh object with at least one slot that differs from what the row writes;
    // otherwise the first write would rightly report no change.
    EXPECT_TRUE(c.write(obj)) << c.name;
    EXPECT_TRUE(obj.NewValue) << c.name;
    for (std::size_t n = 0; n < c.slots.size(); ++n)
      EXPECT_DOUBLE_EQ(visutest::SlotNumber(obj, static_cast<int>(n)), c.slots[n]) << c.name << " slot " << n;
    // The same report again (a pushed value shown) changes nothing.
    obj.NewValue = false;
    // The comparison has to use the converted value: 42.5 becomes 42 again and equals the slot.
    // Compared raw, it would count as new each time, and showing a pushed value would send it back
    // to the engine.
    EXPECT_FALSE(c.write(obj)) << c.name;
    EXPECT_FALSE(obj.NewValue) << c.name;
  }
}

TEST(Handlers, ThermostatResults) {
  visu::TPSObj room = visutest::MakeObject(10011, TValueType::TypeDouble);
  EXPECT_TRUE(visu::WriteRoomSetPoint(room, 21.5));
  EXPECT_DOUBLE_EQ(room.ValDataList[0].Value.asDouble(), 21.5);

  visu::TPSObj fht = visutest::MakeObject(10020, TValueType::TypeDouble);
  // The radiator keeps its set point in slot 0, the current temperature in slot 1, the mode in
  // slot 3 and the Koffer in slot 4.
  fht.ValDataList[1].Value.setDouble(19.5);
  fht.ValDataList[3].Value.setInt(0);
  visu::RadiatorResult r = visu::RadiatorValues(fht);
  EXPECT_DOUBLE_EQ(r.CurTemp, 19.5);
  // These are the numbers of the entry "Off", 5.5 with mode 1, and a long Koffer: 4355 = 17 * 256
  // + 3, day 17 of month 3.
  r.Sollwert = 5.5, r.Modus = 1, r.Koffer = 4355;
  visu::WriteRadiator(fht, r);
  EXPECT_TRUE(fht.NewValue);
  EXPECT_DOUBLE_EQ(fht.ValDataList[0].Value.asDouble(), 5.5);
  EXPECT_EQ(fht.ValDataList[3].Value.asInt(), 1);
  EXPECT_EQ(fht.ValDataList[4].Value.asInt(), 4355);
}

TEST_F(Input, LevelInputNeedsTheRight) {
  struct Case {
    const char* name;
    std::string item;
    bool inputOK;
    bool allowed;
  };
  // All three rights are needed: that of the window, that of the look and an object without the
  // lock bit 256. Each refused row takes away just one of them, so a failure names the check that
  // is gone.
  const Case cases[] = {
      {"plain", "1&a&A&N&0&0&1260&0&0&0;0&2&1" + kPl, true, true},
      {"window without input", "1&a&A&N&0&0&1260&0&0&0;0&2&1" + kPl, false, false},
      {"look without input", "1&a&A&N&0&0&1260&0&0&0;0&2&1" + kPl + "&VI=[L;D;1]", true, false},
      {"locked object", "1&a&A&N&0&0&1260&0&0&0;256&2&1" + kPl, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(visu::LevelInputAllowed(Parse(c.item), "Flur", c.inputOK), c.allowed) << c.name;
}

TEST(PopUp, ObjectsWithSwitchingTimes) {
  struct Case {
    char kind;
    std::uint16_t devCode;
    std::uint16_t hdwTyp;
    bool popup;
  };
  // The kinds U and M have the popup with device code 0, while N depends on the code: 1200 has it,
  // and so do 10000 to 10199, with 9999 and 10200 as the neighbours just outside. Hardware type 2
  // rules it out in any case; 10020 lies in the range and fails only for that.
  const Case cases[] = {
      {'U', 0, 0, true},     {'M', 0, 0, true},      {'N', 1000, 0, false}, {'N', 1200, 0, true},
      {'N', 9999, 0, false}, {'N', 10000, 0, true},  {'N', 10199, 0, true}, {'N', 10200, 0, false},
      {'U', 0, 2, false},    {'N', 10020, 2, false},
  };
  for (const Case& c : cases) {
    visu::TPSObj obj = visutest::MakeObject(c.devCode, TValueType::TypeInt);
    obj.ObjKind = c.kind, obj.HdwTyp = c.hdwTyp;
    EXPECT_EQ(visu::HasObjectPopup(obj), c.popup) << c.kind << " " << c.devCode << " " << c.hdwTyp;
  }
}

TEST(TimeTables, GuardAndTextsToSend) {
  visu::TimeTableGuard g;
  EXPECT_EQ(g.WaitMs(4, 1000), 0);
  // Starts the waiting time for number 4 alone; number 5 may be sent at once.
  g.Sent(4, 10000);
  EXPECT_EQ(g.WaitMs(5, 10001), 0);
  // The next sending is free at 10000 + 6001 = 16001, and the wait is the rest up to then: 2 at
  // 15999, 1 at 16000 and 0 from 16001.
  EXPECT_EQ(g.WaitMs(4, 10000), 6001);
  EXPECT_EQ(g.WaitMs(4, 15999), 2);
  EXPECT_EQ(g.WaitMs(4, 16000), 1);
  EXPECT_EQ(g.WaitMs(4, 16001), 0);

  // Only the empty text is replaced, by one blank for switching times and by "0;" for a table, so
  // neither goes out empty; other texts pass unchanged.
  EXPECT_EQ(visu::SwitchingTimesToSend(""), " ");
  EXPECT_EQ(visu::SwitchingTimesToSend("1;4;x"), "1;4;x");
  EXPECT_EQ(visu::TableToSend(""), "0;");
  EXPECT_EQ(visu::TableToSend("2;a;b"), "2;a;b");
}

TEST_F(Input, GridClicks) {
  struct Case {
    const char* name;
    std::string item;
    visu::GridClick action;
  };
  using G = visu::GridClick;
  // The order of the checks shows in the first two rows: hardware type 2 stops a click that two
  // states would make a toggle, and a look without input gives a beep before the type is
  // considered. Two texts toggle, three open the choice, and a state without texts has nothing to
  // offer.
  const Case cases[] = {
      {"hardware type 2", "1&a&A&U&0&0&0&2&0&0;0&2&0&TI=[1Z:a;2Z:b;]" + kPl, G::Nothing},
      {"look without input", "1&a&A&N&0&0&0&0&0&0;0&3&0" + kPl + "&VI=[L;T;1]", G::Beep},
      {"room thermostat", "1&a&A&N&1&0&10060&0&0&0;0&4&20", G::RoomDialog},
      {"radiator", "1&a&A&N&1&0&10020&0&0&0;0&4&20", G::RadiatorDialog},
      {"two states", "1&a&A&U&0&0&0&0&0&0;0&2&0&TI=[1Z:a;2Z:b;]", G::Toggle},
      {"three states", "1&a&A&U&0&0&0&0&0&0;0&2&0" + kThreeStates, G::Choice},
      {"state without texts", "1&a&A&U&0&0&0&0&0&0;0&2&0", G::Nothing},
      {"integer", "1&a&A&N&0&0&0&0&0&0;0&3&0", G::Input},
  };
  // The pointer leads into the model and is good for this one call, as the next Parse clears the
  // object.
  for (const Case& c : cases) EXPECT_EQ(visu::GridClickAction(&Parse(c.item), "Flur"), c.action) << c.name;
  // A null object is allowed and does nothing, so a caller need not test for it first.
  EXPECT_EQ(visu::GridClickAction(nullptr, "Flur"), G::Nothing);

  visu::TPSObj& two = Parse("1&a&A&U&0&0&0&0&0&0;0&2&1&TI=[1Z:a;2Z:b;]");
  // The item starts at state 1, so the two calls cover both directions, 1 to 0 and 0 to 1.
  visu::ToggleState(two);
  EXPECT_EQ(two.ValDataList[0].Value.asInt(), 0);
  EXPECT_TRUE(two.NewValue);
  visu::ToggleState(two);
  EXPECT_EQ(two.ValDataList[0].Value.asInt(), 1);

  visu::TPSObj& integer = Parse("1&a&A&N&0&0&0&0&0&0;0&3&12");
  EXPECT_EQ(visu::StartGridInput(integer, model.Format)->InpArt, visu::kInputInteger);
  // A word is refused by the integer rule; the 13 that follows shows that the object still takes
  // input after a refusal.
  EXPECT_FALSE(visu::ApplyGridInput(integer, "zwölf", model.Format));
  EXPECT_TRUE(visu::ApplyGridInput(integer, "13", model.Format));
  EXPECT_EQ(integer.ValDataList[0].Value.asInt(), 13);

  // The area reaches to x = 300 and from y = 22 to y = 66, with these edges inside: 22 and 66
  // belong to it, while 21, 67 and x = 301 do not.
  const visu::GridArea area{300, 22, 66};
  EXPECT_FALSE(area.Contains(10, 21));  // the header
  EXPECT_TRUE(area.Contains(10, 22));
  EXPECT_TRUE(area.Contains(300, 66));
  EXPECT_FALSE(area.Contains(301, 40));
  EXPECT_FALSE(area.Contains(10, 67));
}

}  // namespace

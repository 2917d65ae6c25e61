/*
 * Checks how choosing an object type turns into settings of a model object. EvaluateType computes
 * a TypeEvaluation from a project, an object and the chosen type, and ApplyTypeEvaluation then
 * writes it into the object, asking through the project's prompt where a change needs consent.
 * Further tests cover which type the list preselects, when the start value is locked, and how the
 * special field is stored or its error reported. Several tests are tables whose rows hold inputs
 * beside expected results, and the loop adds the row's inputs to the failure text.
 */
#include "configurator/logic/core/ObjectType.h"

#include <gtest/gtest.h>

#include "configurator/logic/core/tests/LogicProject.h"
#include "platform/testing/ScriptedPort.h"

namespace logic {
namespace {

using testing::MakeLogicProject;
using testing::Obj;

// One row of the table: chosen, devCode and first go into the evaluation, the remaining fields are
// what must come out of it.
struct TypeRow {
  const char* chosen;
  int devCode;
  // True for the evaluation made on opening. It decides where the value code comes from: "Zahl"
  // yields 50 when newly chosen, but keeps the object's own 77 when first is true.
  bool first;
  char kind;
  int valCode;
  StartMode mode;
  const char* startText;  // nullptr: no preset
  bool startEnabled;
  std::size_t outputs;
  bool ranged;  // a 0 to 100 preset
};

// A number object whose value code 77 shows where the evaluation keeps it.
model::TPSObj numberObject(int devCode) {
  // The start value "7" differs from every preset in the table, so a row that passed the object's
  // own start value through would fail.
  model::TPSObj o;
  o.ObjNam = "Wert";
  o.ObjArt = 'N';
  o.ObjTyp = "Zahl";
  o.ValCode = 77;
  o.DevCode = devCode;
  o.StartVal = "7";
  return o;
}

TEST(TypeEvaluation, EveryRowOfTheTypeTable) {
  auto p = MakeLogicProject();
  // The two "Zahl" rows and the two "Zeichen" rows differ only in first, which isolates the effect
  // on the value code. "Szene" keeps 77 even when it is newly chosen. The thermostat rows carry a
  // device code because the type is refused without its hardware, and the rows with the start text
  // "-99999999" offer two outputs instead of four.
  const TypeRow rows[] = {
      {"Zahl", 0, false, 'N', 50, StartMode::Plain, "0", true, 4, false},
      {"Zahl", 0, true, 'N', 77, StartMode::Plain, "0", true, 4, false},
      {"Temperatur", 1300, false, 'N', 30, StartMode::Plain, "0", true, 4, true},
      {"Dimmer", 0, false, 'N', 40, StartMode::Plain, "0", true, 4, false},
      {"AnalogOut", 0, false, 'N', 40, StartMode::Plain, "0", true, 4, false},
      {"Jalousie", 0, false, 'N', 32, StartMode::Plain, "0", true, 4, true},
      {"JaloLam", 0, false, 'N', 31, StartMode::Plain, "0", true, 4, true},
      {"Rolllade", 0, false, 'U', 6, StartMode::Plain, "0", true, 4, false},
      {"RGBW-Contr-Farbe", 0, false, 'N', 45, StartMode::Plain, "0", true, 4, false},
      {"TempSensor", 0, false, 'N', 151, StartMode::Plain, "-99999999", true, 2, false},
      {"Lichtsensor", 0, false, 'N', 152, StartMode::Plain, "-99999999", true, 2, false},
      {"Feuchtesensor", 0, false, 'N', 153, StartMode::Plain, "-99999999", true, 2, false},
      {"Windsensor", 0, false, 'N', 154, StartMode::Plain, "-99999999", true, 2, false},
      {"Regenmenge", 0, false, 'N', 155, StartMode::Plain, "-99999999", true, 2, false},
      {"Luftdruck", 0, false, 'N', 159, StartMode::Plain, "-99999999", true, 2, false},
      {"AnalogIn", 0, false, 'N', 50, StartMode::Plain, "-99999999", true, 2, false},
      {"Raumthermostat", 10010, false, 'N', 10000, StartMode::Plain, "0.0", false, 4, false},
      {"Heizk\xF6perthermostat", 10016, false, 'N', 10000, StartMode::Plain, "0.0", false, 4, false},
      {"Zeichen", 0, false, 'S', 9000, StartMode::Editable, nullptr, true, 4, false},
      {"Zeichen", 0, true, 'S', 77, StartMode::Editable, nullptr, true, 4, false},
      {"Knopf", 0, false, 'B', 0, StartMode::Hidden, nullptr, true, 4, false},
      {"Makro", 0, false, 'M', 0, StartMode::Editable, nullptr, true, 4, false},
      {"Schalter", 0, false, 'U', 2, StartMode::List, nullptr, true, 4, false},
      {"Szene", 0, false, 'U', 77, StartMode::List, nullptr, true, 4, false},
  };
  for (const TypeRow& r : rows) {
    // The type name alone would not tell the paired rows apart, so the trace adds " first".
    SCOPED_TRACE(std::string(r.chosen) + (r.first ? " first" : ""));
    const model::TPSObj o = numberObject(r.devCode);
    // The fields in order: the object, the chosen type, the type before the choice, whether this
    // is the first evaluation, and the button action the object had at opening.
    TypeEvaluationInput in{&o, r.chosen, "Zahl", r.first, ""};
    const TypeEvaluation e = EvaluateType(*p, in);
    EXPECT_FALSE(e.refusedHardware);
    EXPECT_EQ(e.type, r.chosen);
    EXPECT_EQ(e.kind, r.kind);
    EXPECT_EQ(e.valCode, r.valCode);
    EXPECT_EQ(e.startMode, r.mode);
    EXPECT_EQ(e.startText.has_value(), r.startText != nullptr);
    // The line above already reports a preset that is missing or unexpected. This guard keeps the
    // comparison from reading an empty optional or a null pointer.
    if (r.startText && e.startText) EXPECT_EQ(*e.startText, r.startText);
    EXPECT_EQ(e.startEnabled, r.startEnabled);
    EXPECT_EQ(e.outputs.size(), r.outputs);
    // A type counts as ranged only with both limits present.
    EXPECT_EQ(e.minVal.has_value() && e.maxVal.has_value(), r.ranged);
    if (r.ranged) EXPECT_EQ(*e.maxVal, 100);
    // The last three checks derive their expectation instead of using a column: receiving is off
    // for "Regenmenge" alone, the unit is hidden for kind 'U', and the user value panel goes with
    // a start value picked from a list.
    EXPECT_EQ(e.receiveEnabled, std::string(r.chosen) != "Regenmenge");
    EXPECT_EQ(e.unitShown, r.kind != 'U');
    EXPECT_EQ(e.userValuePanel, r.mode == StartMode::List);
  }
}

TEST(TypeEvaluation, ThermostatsNameTheFourthOutputAndButtonsHideTheirPictures) {
  auto p = MakeLogicProject();
  // Device code 10010 lets the room thermostat through, so the evaluation reaches the outputs
  // instead of ending in a refusal.
  model::TPSObj o = numberObject(10010);
  TypeEvaluation e = EvaluateType(*p, {&o, "Raumthermostat", "Zahl", false, ""});
  EXPECT_EQ(e.outputs,
            (std::vector<std::string>{"Zahlenfenster", "Balken", "Schieberegler", "Raumthermostat"}));
  // For a button TypInfo holds the action. The evaluation moves it into specialText and leaves
  // typInfo empty, while TypInfoB is passed on unchanged.
  o.TypInfo = "Licht an";
  o.TypInfoB = "B:1";
  e = EvaluateType(*p, {&o, "Knopf", "Zahl", true, ""});
  EXPECT_TRUE(e.execOnInput);
  EXPECT_FALSE(e.picturesShown);
  EXPECT_EQ(e.special, SpecialField::ButtonAction);
  EXPECT_EQ(e.specialLabel, kButtonActionLabel);
  EXPECT_EQ(e.specialText, "Licht an");  // first: the button's action
  EXPECT_EQ(e.typInfoB, "B:1");
  EXPECT_TRUE(e.typInfo.empty());
  // TypInfo still says "Licht an" here, so the result "Szene" can only come from the last input
  // field.
  e = EvaluateType(*p, {&o, "Knopf", "Zahl", false, "Szene"});
  EXPECT_EQ(e.specialText, "Szene");  // later: the action it had at opening
}

TEST(TypeEvaluation, AThermostatWithoutItsHardwareKeepsThePreviousType) {
  auto p = MakeLogicProject();
  const model::TPSObj o = numberObject(0);
  const TypeEvaluation e = EvaluateType(*p, {&o, "Heizk\xF6perthermostat", "Zahl", false, ""});
  EXPECT_TRUE(e.refusedHardware);
  // A refusal yields the same result as choosing the previous type anew: kind 'N' and value code
  // 50, not the object's 77, because first is false.
  EXPECT_EQ(e.type, "Zahl");
  EXPECT_EQ(e.kind, 'N');
  EXPECT_EQ(e.valCode, 50);
}

TEST(TypeEvaluation, StartValuesOfTypedObjects) {
  auto p = MakeLogicProject();
  // A reference into the project, so the start values set in the loop change the project's own
  // object.
  model::TPSObj& markise = Obj(*p, "Markise");  // oben, halb offen, ganz unten
  struct {
    const char* start;
    // The start value may be a state's name or its index: "halb offen" gives 1 and "2" gives 2. An
    // index past the three states ("9") or an unknown name ("zu") falls back to 0, and an empty
    // start value selects nothing, -1.
    int index;
  } cases[] = {{"halb offen", 1}, {"2", 2}, {"9", 0}, {"zu", 0}, {"", -1}};
  for (const auto& c : cases) {
    markise.StartVal = c.start;
    const TypeEvaluation e = EvaluateType(*p, {&markise, "Markise", "Markise", true, ""});
    EXPECT_EQ(e.startIndex, c.index) << c.start;
    EXPECT_EQ(e.states, (std::vector<std::string>{"oben", "halb offen", "ganz unten"}));
  }
  // A lock (value code 5): its third state is a start value, no switching value.
  const TypeEvaluation lock = EvaluateType(*p, {&Obj(*p, "Haustuer"), "Schloss", "Schloss", true, ""});
  EXPECT_EQ(lock.valCode, 5);
  EXPECT_EQ(lock.states.size(), 3u);
  EXPECT_EQ(lock.switchValues, (std::vector<std::string>{"entriegelt", "verriegelt"}));
  // A later evaluation takes the states of the chosen type, not the object's.
  const TypeEvaluation changed = EvaluateType(*p, {&markise, "Kontakt", "Markise", false, ""});
  EXPECT_EQ(changed.states, (std::vector<std::string>{"geschlossen", "offen"}));
  // The type name comes first, then a numbered label and value for each state: "geschlossen" has 0
  // and "offen" has 1.
  EXPECT_EQ(changed.typInfo, "Kontakt;1Z:geschlossen;1V:0;2Z:offen;2V:1");
}

TEST(TypeEvaluation, SpecialFieldWhileEvaluating) {
  auto p = MakeLogicProject();
  model::TPSObj o;
  o.ObjTyp = "Taster";
  o.AllVal = 4.6;
  o.VUnit = "Licht";
  TypeEvaluation e = EvaluateType(*p, {&o, "Taster", "Taster", true, ""});
  EXPECT_EQ(e.special, SpecialField::ResetTime);
  // The time is rounded for display, 4.6 to 5, and the action from VUnit follows after "->".
  EXPECT_EQ(e.specialText, "5->Licht");
  // With this device code a "Rolllade" shows a run time. The text is then the bare number,
  // although VUnit still holds "Licht".
  o.DevCode = 1309;
  o.AllVal = 42;
  e = EvaluateType(*p, {&o, "Rolllade", "Rolllade", true, ""});
  EXPECT_EQ(e.special, SpecialField::RunTime);
  EXPECT_EQ(e.specialLabel, kRunTimeLabel);
  EXPECT_EQ(e.specialText, "42");
  model::TPSObj plain = numberObject(0);
  EXPECT_EQ(EvaluateType(*p, {&plain, "Zahl", "Zahl", true, ""}).special, SpecialField::None);
}

TEST(TypeEvaluation, ApplyingARefusedChangeLeavesTheObject) {
  auto p = MakeLogicProject();
  platform::testing::ScriptedPort port;
  p->setPrompt(&port);
  model::TPSObj& licht = Obj(*p, "Flurlicht");  // hardware kind 2
  const TypeEvaluation e = EvaluateType(*p, {&licht, "Zeichen", "Schalter", false, ""});
  // The answer has to be scripted before the call that asks. After the "no", type, kind and value
  // code must all keep their old values, so the same evaluation can be applied again below.
  port.answer(false);
  EXPECT_FALSE(ApplyTypeEvaluation(*p, licht, e, false));
  EXPECT_EQ(port.shown().size(), 1u);
  EXPECT_EQ(licht.ObjTyp, "Schalter");
  EXPECT_EQ(licht.ObjArt, 'U');
  EXPECT_EQ(licht.ValCode, 2);
  port.answer(true);
  EXPECT_TRUE(ApplyTypeEvaluation(*p, licht, e, false));
  EXPECT_EQ(licht.ObjTyp, "Zeichen");
  EXPECT_EQ(licht.ObjArt, 'S');
  EXPECT_EQ(licht.ValCode, 9000);
  // The first evaluation never asks.
  model::TPSObj& tuer = Obj(*p, "Tuer");
  EXPECT_TRUE(ApplyTypeEvaluation(*p, tuer, EvaluateType(*p, {&tuer, "Kontakt", "", true, ""}), true));
  // Still the two questions from above: the call with first set to true added none, although it
  // changed the type.
  EXPECT_EQ(port.shown().size(), 2u);
}

TEST(TypeSelection, WhileShowing) {
  const std::vector<std::string> types{"Makro", "Raumthermostat", "Zahl"};
  model::TPSObj o;
  o.ObjTyp = "Makro";
  o.DevCode = 10010;
  // The thermostat's device code wins over the stored type "Makro".
  EXPECT_EQ(InitialTypeSelection(o, types).type, "Raumthermostat");
  o.DevCode = 0;
  o.ObjTyp = "Verloren";
  // The type is not in the list, so the name before the first semicolon of TypInfo is shown, and
  // the list is locked on it.
  o.TypInfo = "Alt;1Z:a;1V:0";
  TypeSelection s = InitialTypeSelection(o, types);
  EXPECT_EQ(s.type, "Alt");
  EXPECT_FALSE(s.listEnabled);
  o.TypInfo.clear();
  // Without TypInfo there is no name to show. The selection becomes "Makro", the first entry here,
  // and the user may change it.
  s = InitialTypeSelection(o, types);
  EXPECT_EQ(s.type, "Makro");
  EXPECT_TRUE(s.listEnabled);
  // A thermostat value code with a thermostat device locks the list.
  model::TDevice dev;
  dev.DevCode = 10016;
  o.ObjTyp = "Zahl";
  o.ValCode = 10000;
  // The object's own DevCode is 0 here, so the lock must come from the device it points to.
  o.DeviceP = &dev;
  EXPECT_FALSE(InitialTypeSelection(o, types).listEnabled);
}

// Device code 10010 locks the start value even with value code 50, which is free on its own. The
// "HUMIDITYF" row differs from the one above it only in the value type: it is locked too, but gets
// no replacement text.
TEST(StartValue, LockByDeviceAndValueCode) {
  struct {
    int devCode, valCode;
    const char* valueType;
    bool enabled;
    // Null means that no replacement text is given, whether the value is locked or not.
    const char* text;
  } cases[] = {{10010, 50, "", false, "0.0"},
               {0, 151, "", false, "0.0"},
               {0, 155, "", false, "0.0"},
               {0, 153, "", false, "0"},
               {0, 153, "HUMIDITYF", false, nullptr},
               {0, 180, "", false, "0"},
               {0, 195, "", false, "0"},
               {0, 50, "", true, nullptr},
               {10900, 2, "", true, nullptr}};
  for (const auto& c : cases) {
    model::TDevice dev;
    dev.ValueType = c.valueType;
    model::TPSObj o;
    o.DevCode = c.devCode;
    o.ValCode = c.valCode;
    o.DeviceP = &dev;
    const StartLock l = StartValueLock(o);
    EXPECT_EQ(l.enabled, c.enabled) << c.devCode << " " << c.valCode;
    // "-" stands for "no text" on both sides, so a text that is missing and one that is unexpected
    // both fail.
    EXPECT_EQ(l.text.value_or("-"), c.text ? c.text : "-") << c.devCode << " " << c.valCode;
  }
}

TEST(SpecialField, StoredOnOk) {
  struct {
    const char* type;
    int hdwTyp, hdwKind, devCode;
    const char* field;
    double allVal;
    // Expected lowest bit of BitInfos. In these rows it is set when a reset time was stored and
    // clear otherwise.
    int bit0;
    const char* unit;
    const char* typInfo;
  } cases[] = {
      {"Taster", 0, 0, 0, "5->Licht", 5, 1, "Licht", ""},
      {"Taster", 0, 0, 0, "2,5", 2, 1, "", ""},
      {"Taster", 0, 0, 0, "  ", 0, 0, "alt", ""},
      {"Taster", 0, 0, 0, "x->Licht", 9, 0, "Licht", ""},  // no number: the time stays
      {"Taster2", 0, 0, 0, "3->Licht", 3, 1, "alt", ""},   // only "Taster" has the action
      {"Kontakt", 2, 1, 0, "7", 7, 1, "alt", ""},
      {"Zahl", 0, 0, 0, "7", 9, 0, "alt", ""},  // no reset time
      {"Knopf", 0, 0, 0, "  Szene  ", 9, 0, "alt", "Szene"},
      {"Rolllade", 1, 6, 1309, "30", 30, 0, "alt", ""},
      {"Rolllade", 1, 6, 1309, "3,5", 9, 0, "alt", ""},  // no integer: ignored
  };
  for (const auto& c : cases) {
    model::TPSObj o;
    o.ObjTyp = c.type;
    o.HdwTyp = c.hdwTyp;
    o.HdwKind = c.hdwKind;
    o.DevCode = c.devCode;
    // The object starts with 9 and "alt", so a row expecting these values says that the field was
    // left alone. A blank field on a "Taster" sets the time to 0 but keeps the unit, whereas "2,5"
    // stores 2 and clears the unit because no action follows the number.
    o.AllVal = 9;
    o.VUnit = "alt";
    StoreSpecialField(o, c.field);
    SCOPED_TRACE(std::string(c.type) + " '" + c.field + "'");
    EXPECT_EQ(o.AllVal, c.allVal);
    EXPECT_EQ(o.BitInfos & 1, c.bit0);
    EXPECT_EQ(o.VUnit, c.unit);
    EXPECT_EQ(o.TypInfo, c.typInfo);
  }
}

// An empty error text means that the field is accepted. A reset time may have a fraction ("2,5")
// or be left out before the arrow ("->Licht"), but a run time must be an integer, so "3,5" is
// reported there. Types without either field accept anything.
TEST(SpecialField, WhatCannotBeReadIsSaid) {
  struct Case {
    const char* type;
    int hdwTyp, hdwKind, devCode;
    const char* field;
    const char* error;
  } cases[] = {
      {"Taster", 0, 0, 0, "abc", kResetTimeNotNumberMsg},
      {"Taster", 0, 0, 0, "x->Licht", kResetTimeNotNumberMsg},
      {"Kontakt", 2, 1, 0, "drei", kResetTimeNotNumberMsg},
      {"Taster", 0, 0, 0, "2,5", ""},
      {"Taster", 0, 0, 0, "5->Licht", ""},
      {"Taster", 0, 0, 0, "  ", ""},
      {"Taster", 0, 0, 0, "->Licht", ""},
      {"Zahl", 0, 0, 0, "abc", ""},  // no reset time
      {"Knopf", 0, 0, 0, "Szene", ""},
      {"Rolllade", 1, 6, 1309, "3,5", kRunTimeNotNumberMsg},
      {"Rolllade", 1, 6, 1309, "30", ""},
  };
  for (const auto& c : cases) {
    model::TPSObj o;
    o.ObjTyp = c.type;
    o.HdwTyp = c.hdwTyp;
    o.HdwKind = c.hdwKind;
    o.DevCode = c.devCode;
    EXPECT_EQ(SpecialFieldError(o, c.field), c.error) << c.type << " '" << c.field << "'";
  }
}

}  // namespace
}  // namespace logic

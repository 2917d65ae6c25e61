/*
 * Checks how a statement acting on an object is put together from choices and taken apart again.
 * SetupForObject turns an object's codes, kind, type and maximum into a panel with the actions or
 * values on offer. ObjActionModel works on such a setup: the choose and set calls fill it, and
 * ok() then returns the statement, or marks it incomplete through noExit(). init() goes the other
 * way and loads an existing statement, so that init() followed by ok() must give back the same
 * text.
 */
#include <gtest/gtest.h>

#include "configurator/logic/core/Messages.h"
#include "configurator/logic/core/ObjAction.h"
#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/logic/core/tests/StatementTable.h"

namespace logic {
namespace {

using testing::Obj;

// The value code alone does not decide. Code 2 offers switching for "Licht" but the states for
// "Szene", and code 5 offers the lock actions only with device code 1190. Code 6 has " fahren auf"
// with 1300 and lacks it with 0. For code 32 the values run from 0 to the whole part of the
// maximum, so 3.4 ends at "3".
TEST(ObjActionSetup, TheTableByCodes) {
  const std::vector<std::string> states = {"\"a\"", "\"b\""};
  // The focus goes with the panel: 1 on the actions, 3 on the text, and on the setting panel 0 for
  // a "Szene" and 4 for the number kinds.
  struct Case {
    int valCode, devCode;
    char kind;
    const char* type;
    double maxVal;
    ActionPanel panel;
    std::vector<std::string> offered;  // actions, or the setting panel's values
    int varIdx, focus;
  } cases[] = {
      {2,
       0,
       'U',
       "Licht",
       2,
       ActionPanel::Actions,
       {" einschalten", " ausschalten", " umschalten", " gleich wie "},
       3,
       1},
      {0,
       0,
       'U',
       "EAGeraet",
       2,
       ActionPanel::Actions,
       {" einschalten", " ausschalten", " umschalten", " gleich wie "},
       3,
       1},
      {2, 0, 'U', "Szene", 2, ActionPanel::Setting, states, 1, 0},
      {3, 0, 'U', "Szene", 2, ActionPanel::Setting, states, 1, 0},
      {5,
       1190,
       'U',
       "Keymatic",
       3,
       ActionPanel::Actions,
       {" entriegeln", " verriegeln",
        " T\xFCr\xF6"
        "ffnen"},
       3,
       1},
      {5, 0, 'U', "TuerFenster", 2, ActionPanel::Actions, {}, 0, 1},
      {6,
       1300,
       'U',
       "Rolllade",
       3,
       ActionPanel::Actions,
       {" schliessen",
        " \xF6"
        "ffnen",
        " fahren auf", " gleich wie "},
       2,
       1},
      {6,
       0,
       'U',
       "Rolllade",
       3,
       ActionPanel::Actions,
       {" schliessen",
        " \xF6"
        "ffnen",
        " gleich wie "},
       2,
       1},
      {9, 0, 'U', "Ventil", 2, ActionPanel::Actions, {" einschalten", " ausschalten"}, 2, 1},
      {32, 1301, 'N', "Zahl", 3.4, ActionPanel::Setting, {"0", "1", "2", "3"}, 2, 4},
      // A number without values to offer: a typed value on the setting panel.
      {32, 0, 'N', "Zahl", 3, ActionPanel::Setting, {}, 0, 4},
      {40, 0, 'N', "Dimmer", 2, ActionPanel::Setting, {"0", "1", "2"}, 0, 4},
      {40500, 0, 'N', "Dimmer", 1, ActionPanel::Setting, {"0", "1"}, 0, 4},
      {711, 0, 'N', "Zahl", 3, ActionPanel::Setting, {"Meldung 1", "Meldung 2", "Meldung 3"}, 3, 4},
      {1090, 0, 'U', "Text", 0, ActionPanel::Text, {}, 1, 3},
      {0, 0, 'S', "Text", 0, ActionPanel::Text, {}, 1, 3},
      {77, 0, 'N', "Zahl", 0, ActionPanel::Setting, {}, 0, 4},
      {77, 0, 'U', "Licht", 0, ActionPanel::Actions, {}, 0, 1},
  };
  for (const Case& c : cases) {
    ActionSetup s = SetupForObject(c.valCode, c.devCode, c.kind, c.type, c.maxVal, states);
    EXPECT_EQ(s.panel, c.panel) << c.valCode;
    EXPECT_EQ(s.panel == ActionPanel::Setting ? s.values : s.actions, c.offered) << c.valCode;
    EXPECT_EQ(s.AktVarIdx, c.varIdx) << c.valCode;
    EXPECT_EQ(s.StartFocus, c.focus) << c.valCode;
  }
}

TEST(ObjActionSetup, ThermostatValuesInTheFixedGermanForm) {
  const std::vector<std::string> v = ThermostatValues();
  // From 6 to 30 in half steps: (30 - 6) / 0.5 + 1 = 49 values, written with a decimal comma.
  ASSERT_EQ(v.size(), 49u);
  EXPECT_EQ(v.front(), "6,0");
  EXPECT_EQ(v[1], "6,5");
  EXPECT_EQ(v.back(), "30,0");
  // The maximum of 0 passed here has no influence on this list.
  EXPECT_EQ(SetupForObject(10020, 0, 'N', "Raumthermostat", 0, {}).values, v);
}

TEST(ObjAction, StatementsBuiltFromChoices) {
  auto p = testing::MakeLogicProject();
  // Builds a new model per call, so no choice survives from the one before. An empty duration or a
  // value of -1 leaves that step out, as if the user had not touched it. Incomplete input is
  // reported as a marker, since ok() alone would not show it clearly.
  auto build = [&](const char* name, int action, const std::string& duration, int value = -1) {
    ObjActionModel m(*p, Obj(*p, name), name);
    m.chooseAction(action);
    if (!duration.empty()) m.setDuration(duration);
    if (value >= 0) m.chooseValue(value);
    std::string s = m.ok();
    return m.noExit() ? "<incomplete>" : s;
  };
  // A zero duration is dropped. Seconds alone or whole minutes are written in words; 00:07:30
  // mixes both and 01:00:00 has hours, so these stay in clock form inside quotes.
  EXPECT_EQ(build("Flurlicht", 0, "00:00:00"), "Flurlicht einschalten");
  EXPECT_EQ(build("Flurlicht", 0, "00:00:45"), "Flurlicht einschalten f\xFCr 45 Sekunden");
  EXPECT_EQ(build("Flurlicht", 0, "00:07:00"), "Flurlicht einschalten f\xFCr 7 Minuten");
  EXPECT_EQ(build("Flurlicht", 0, "00:07:30"), "Flurlicht einschalten f\xFCr \"00:07:30\"");
  EXPECT_EQ(build("Flurlicht", 0, "01:00:00"), "Flurlicht einschalten f\xFCr \"01:00:00\"");
  // " gleich wie " needs a second object, and none was chosen.
  EXPECT_EQ(build("Flurlicht", 3, ""), "<incomplete>");
  // The value list of " gleich wie ": switches and the like, not this one.
  ObjActionModel m(*p, Obj(*p, "Flurlicht"), "Flurlicht");
  m.chooseAction(3);
  EXPECT_EQ(m.values(), (std::vector<std::string>{"Dielenlicht", "Keller_Licht", "Markise", "Haustuer",
                                                  "Tuer", "Szene"}));
  // Index 1 of the list above is Keller_Licht. The action label ends in a blank of its own, which
  // is why two stand before the name; " fahren auf" has none and gets a single one.
  EXPECT_EQ(build("Flurlicht", 3, "", 1), "Flurlicht gleich wie  Keller_Licht");
  // The blank in the name given finds Keller_Licht, and the statement uses the stored spelling.
  EXPECT_EQ(build("Keller Licht", 1, ""), "Keller_Licht ausschalten");
  EXPECT_EQ(build("Markise", 2, "", 1), "Markise fahren auf \"halb offen\"");
  EXPECT_EQ(build("Markise", 2, ""), "<incomplete>");
  // A duration cleared in a statement opened again is gone from it.
  {
    ObjActionModel again(*p, Obj(*p, "Flurlicht"), "Flurlicht");
    again.init("Flurlicht einschalten f\xFCr 5 Sekunden");
    EXPECT_EQ(again.duration(), "00:00:05");
    // This is the input mask with no digits in it, which counts as no duration.
    again.setDuration("  :  :  ");
    EXPECT_EQ(again.ok(), "Flurlicht einschalten");
  }
  // OK with no action chosen: incomplete, so that closing asks.
  EXPECT_EQ(build("Flurlicht", -1, ""), "<incomplete>");
}

TEST(ObjAction, TextsSettingsAndNumbers) {
  auto p = testing::MakeLogicProject();
  ObjActionModel text(*p, Obj(*p, "Laufschrift"), "Laufschrift");
  // A text object needs no content: the statement is complete even without lines.
  EXPECT_EQ(text.ok(), "Laufschrift setzen auf");
  text.setLines({"sagt \"ja\"", "zweite"});
  // Quotes delimit the text in a statement, so those inside it become \xB4; the lines are joined
  // with \x07.
  EXPECT_EQ(text.ok(), "Laufschrift setzen auf \"sagt \xB4ja\xB4\x07zweite\"");
  ObjActionModel scene(*p, Obj(*p, "Szene"), "Szene");
  EXPECT_EQ(scene.setup().values, (std::vector<std::string>{"\"Aus\"", "\"Film ab\"", "\"Essen\""}));
  // Unlike a text, a scene has nothing to say until a setting is chosen.
  EXPECT_EQ(scene.ok(), "");
  EXPECT_TRUE(scene.noExit());
  scene.chooseSetting(1);
  EXPECT_EQ(scene.ok(), "Szene setzen auf \"Film ab\"");
  ObjActionModel soll(*p, Obj(*p, "Sollwert"), "Sollwert");
  // Index 31 in half steps from 6 is 6 + 31 * 0.5 = 21.5.
  soll.chooseSetting(31);
  EXPECT_EQ(soll.ok(), "Sollwert setzen auf 21,5");
  // A typed number: nothing typed or no number is said, not taken.
  ObjActionModel number(*p, Obj(*p, "Zaehler"), "Zaehler");
  EXPECT_TRUE(number.setup().freeValue);
  // ok() does the checking, so valueError() has to be read after it; a later valid number clears
  // the error again.
  EXPECT_EQ(number.ok(), "");
  EXPECT_STREQ(number.valueError(), msg::kNumberValue);
  number.setFreeValue("zwanzig");
  EXPECT_EQ(number.ok(), "");
  EXPECT_STREQ(number.valueError(), msg::kNumberValue);
  number.setFreeValue("20,5");
  EXPECT_EQ(number.ok(), "Zaehler setzen auf 20,5");
  EXPECT_EQ(number.valueError(), nullptr);
  // So does a number object whose type offers no states, as a thermostat
  // made by hand without its value code.
  EXPECT_TRUE(SetupForObject(0, 10016, 'N', "Heizkoerperthermostat", 30, {}).freeValue);
}

TEST(ObjAction, ReopenedStatementsComeBackUnchanged) {
  auto p = testing::MakeLogicProject();
  // The table also holds statements of other dialogs, which this model is not meant to read. A row
  // added there for this dialog is tested here without further work.
  for (const testing::TableStatement& s : testing::StatementTable()) {
    if (s.dialog != testing::Dialog::ObjAction) continue;
    ObjActionModel m(*p, Obj(*p, s.object), s.object);
    m.init(s.text);
    EXPECT_EQ(m.ok(), s.text);
  }
  ObjActionModel m(*p, Obj(*p, "Flurlicht"), "Flurlicht");
  m.init("Flurlicht einschalten f\xFCr 5 Sekunden");
  // Labels carry their leading blank, so a comparison has to include it.
  EXPECT_EQ(m.actionLabel(), " einschalten");
  EXPECT_TRUE(m.durationShown());
  // The worded form comes back as clock time, the form in which setDuration() takes it.
  EXPECT_EQ(m.duration(), "00:00:05");
  ObjActionModel quoted(*p, Obj(*p, "Flurlicht"), "Flurlicht");
  quoted.init("Flurlicht einschalten f\xFCr \"01:30:00\"");
  EXPECT_EQ(quoted.duration(), "01:30:00");
  ObjActionModel text(*p, Obj(*p, "Laufschrift"), "Laufschrift");
  text.init("Laufschrift setzen auf \"Zeile 1\x07Zeile 2\"");
  // The \x07 inside the quotes separates the lines again, the reverse of what ok() does with
  // setLines().
  EXPECT_EQ(text.lines(), (std::vector<std::string>{"Zeile 1", "Zeile 2"}));
  EXPECT_EQ(text.StartFocus(), 3);
}

}  // namespace
}  // namespace logic

/*
 * Drives a ConditionModel, which turns choices in two rows into one "wenn ... dann" line and takes
 * such a line apart again. The fixture gives each test a new project and a model on it; a test
 * picks an entry by its text, then an operator, then a value, and compares the row or the line
 * from ok(). The order matters, because the operator list of a row depends on its entry. A model
 * collects its entries when it is built, so tests that change objects build another one
 * afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "configurator/logic/core/Condition.h"
#include "configurator/logic/core/tests/LogicProject.h"
#include "configurator/logic/core/tests/StatementTable.h"
#include "configurator/model/Operations.h"

namespace logic {
namespace {

// A fixed day keeps the date texts independent of the clock. A date row left untouched yields
// "17.12.2026" from it.
const CivilDay kToday{2026, 12, 17};

// The project is declared before the model because members are initialised in that order and the
// model is built on *p.
struct ConditionFixture : ::testing::Test {
  std::unique_ptr<model::Project> p = testing::MakeLogicProject();
  ConditionModel m{*p, kToday};
  void choose(int row, const char* entry) { m.chooseEntry(row, m.entryIndex(entry)); }
  // Searches the row's present operator list, so the entry has to be chosen first. A text that is
  // not in the list gives ops.size(), one past the last operator.
  void op(int row, const char* text) {
    const auto& ops = m.row(row).ops;
    m.chooseOp(row, static_cast<int>(std::find(ops.begin(), ops.end(), text) - ops.begin()));
  }
};

TEST_F(ConditionFixture, EntriesLeaveOutButtonsMacrosAndUnusedObjects) {
  std::vector<std::string> texts;
  for (const ConditionEntry& e : m.entries()) texts.push_back(e.text);
  // The empty text at index 0 clears a row. Datum, Schaltdauer, Uhrzeit and Wochentag are not
  // project objects but come from the model, and the object added as "Keller Licht" shows up with
  // an underscore.
  EXPECT_EQ(texts,
            (std::vector<std::string>{"", "Datum", "Dielenlicht", "Dimmer", "Flurlicht", "Haustuer",
                                      "Keller_Licht", "Laufschrift", "Markise", "Schaltdauer", "Sollwert",
                                      "Szene", "Tuer", "Uhrzeit", "Wochentag", "Zaehler"}));
}

// A kept sorted list is taken only while the collected entries are the
// same; a renamed or no longer used object sorts afresh.
TEST_F(ConditionFixture, AKeptEntryListFollowsTheObjects) {
  int sorts = 0;
  // A sort order returns indexes into the texts, not the sorted texts. This one also counts its
  // calls, which shows whether the kept list was used.
  ConditionModel::Order counting = [&sorts](const std::vector<std::string>& texts) {
    ++sorts;
    std::vector<std::size_t> idx(texts.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(),
                     [&](std::size_t a, std::size_t b) { return texts[a] < texts[b]; });
    return idx;
  };
  auto texts = [](const ConditionModel& c) {
    std::vector<std::string> t;
    for (const ConditionEntry& e : c.entries()) t.push_back(e.text);
    return t;
  };
  ConditionEntryCache cache;
  // The first model sorts and fills the cache. The second one finds the same entries and takes the
  // kept list, so the counter stays at 1; m was built without this order and does not count.
  const std::vector<std::string> first = texts(ConditionModel(*p, kToday, counting, &cache));
  EXPECT_EQ(first, texts(m));
  EXPECT_EQ(texts(ConditionModel(*p, kToday, counting, &cache)), first);
  EXPECT_EQ(sorts, 1);

  model::TPSObj* flur = nullptr;
  model::TPSObj* tuer = nullptr;
  for (const auto& e : p->ObjList) {
    if (e.obj->ObjNam == "Flurlicht") flur = e.obj;
    if (e.obj->ObjNam == "Tuer") tuer = e.obj;
  }
  ASSERT_TRUE(flur && tuer);
  // One object changes its text and another drops out, so the kept list no longer fits and the
  // next model has to sort again.
  flur->ObjNam = "Aussenlicht";
  tuer->Used = false;
  ConditionModel changed(*p, kToday, counting, &cache);
  EXPECT_EQ(sorts, 2);
  std::vector<std::string> expected = first;
  std::erase(expected, "Flurlicht");
  std::erase(expected, "Tuer");
  // Index 1 is the place right after the empty entry, since "Aussenlicht" sorts ahead of "Datum".
  expected.insert(expected.begin() + 1, "Aussenlicht");
  EXPECT_EQ(texts(changed), expected);
  // The object pointer must move together with its text, otherwise a row would show one object and
  // use another.
  EXPECT_EQ(changed.entries()[1].obj, flur);

  // An object added at the end, one more entry than the kept list holds.
  model::TPSObj* added = model::AddNewObject(*p, "Zimmerlicht", true, false);
  ASSERT_TRUE(added);
  // Kind and type are set before the next model is built, because that is when the entries are
  // collected.
  added->ObjArt = 'U';
  added->ObjTyp = "Schalter";
  ConditionModel grown(*p, kToday, counting, &cache);
  EXPECT_EQ(sorts, 3);
  // "Zimmerlicht" sorts behind "Zaehler", so the new object has to be the very last entry.
  EXPECT_EQ(grown.entryIndex("Zimmerlicht"), static_cast<int>(grown.entries().size()) - 1);
  EXPECT_EQ(grown.entries().back().obj, added);
}

// Each text once in a value list: a state given twice and an object named
// as a state are listed once, in both rows.
TEST_F(ConditionFixture, TheValueListHoldsEachTextOnce) {
  // Gives null for an unknown name, and the assertion below then ends the test before anything is
  // dereferenced.
  const auto named = [&](const char* name) -> model::TPSObj* {
    for (const auto& e : p->ObjList)
      if (e.obj->ObjNam == name) return e.obj;
    return nullptr;
  };
  model::TPSObj* keller = named("Keller_Licht");
  model::TPSObj* flur = named("Flurlicht");
  ASSERT_TRUE(keller && flur);
  // State 3 repeats the text "aus" of state 1, which the value list must show once.
  flur->TypInfo = "Schalter;1Z:aus;1V:0;2Z:an;2V:1;3Z:aus;3V:0";
  // With the quotes as part of its name, this object has the same text as the quoted state "an",
  // so it must not appear a second time.
  keller->ObjNam = "\"an\"";
  ConditionModel fresh(*p, kToday);
  fresh.chooseEntry(1, fresh.entryIndex("Flurlicht"));
  // Row 1 offers the states and then the other objects of the same type, without the chosen one.
  // Dielenlicht is left over, as the renamed object coincides with a state.
  EXPECT_EQ(fresh.row(1).values, (std::vector<std::string>{"\"aus\"", "\"an\"", "Dielenlicht"}));
  fresh.chooseEntry(2, fresh.entryIndex("Flurlicht"));
  EXPECT_EQ(fresh.row(2).values, (std::vector<std::string>{"\"aus\"", "\"an\"", "Dielenlicht", "Markise",
                                                           "Haustuer", "Tuer", "Szene"}));
  fresh.chooseEntry(1, fresh.entryIndex("Dielenlicht"));
  EXPECT_EQ(fresh.row(1).values, (std::vector<std::string>{"\"aus\"", "\"an\"", "Flurlicht"}));
}

TEST_F(ConditionFixture, ValueEntryKindsOfBothRows) {
  struct Case {
    const char* entry;
    int row;
    int varIdx;
    // The value field expected right after the entry is chosen, before any operator is picked.
    // On/off words need no value, hence None.
    ValueEntry shown;
    // The complete list in its order. The door words carry a blank at both ends, and their literal
    // is split after \xF6 because the following letters f would be read as further hex digits.
    std::vector<std::string> ops;
  } cases[] = {
      {"Flurlicht",
       1,
       kVarOnOff,
       ValueEntry::None,
       {"eingeschaltet", "ausgeschaltet", "ist gleich", "ist ungleich"}},
      {"Tuer",
       1,
       kVarOnOff,
       ValueEntry::None,
       {" ge\xF6"
        "ffnet ",
        " geschlossen ", "ist gleich", "ist ungleich"}},
      {"Haustuer",
       1,
       kVarStatesFixed,
       ValueEntry::List,
       {"ist gleich", "ist ungleich", "groesser", "kleiner", "<=", ">="}},
      {"Haustuer",
       2,
       kVarOnOff,
       ValueEntry::None,
       {" ge\xF6"
        "ffnet ",
        " geschlossen ", "ist gleich", "ist ungleich"}},
      {"Szene",
       1,
       kVarStatesTyped,
       ValueEntry::List,
       {"ist gleich", "ist ungleich", "groesser", "kleiner", "<=", ">="}},
      {"Zaehler",
       1,
       kVarTyped,
       ValueEntry::List,
       {"ist gleich", "ist ungleich", "groesser", "kleiner", "<=", ">="}},
      {"Wochentag", 2, kVarWeekday, ValueEntry::List, {"ist", "ist nicht"}},
      {"Uhrzeit",
       1,
       kVarNone,
       ValueEntry::Clock,
       {"ist gleich", "ist ungleich", "groesser", "kleiner", "<=", ">="}},
      {"Datum",
       2,
       kVarNone,
       ValueEntry::Date,
       {"ist gleich", "ist ungleich", "groesser", "kleiner", "<=", ">="}},
  };
  // The cases share one model, so a row must come out right whatever was chosen in it before.
  // Haustuer appears twice because the two rows treat it differently: fixed states in row 1,
  // on/off words in row 2.
  for (const Case& c : cases) {
    choose(c.row, c.entry);
    EXPECT_EQ(m.row(c.row).varIdx, c.varIdx) << c.entry << c.row;
    EXPECT_EQ(m.row(c.row).shown, c.shown) << c.entry << c.row;
    EXPECT_EQ(m.row(c.row).ops, c.ops) << c.entry << c.row;
  }
  choose(1, "Flurlicht");
  // The operator can change the value field too: "ist gleich" needs something to compare with and
  // opens the list, and "eingeschaltet" closes it again.
  op(1, "ist gleich");
  EXPECT_EQ(m.row(1).shown, ValueEntry::List);
  EXPECT_EQ(m.row(1).values, (std::vector<std::string>{"\"aus\"", "\"an\"", "Dielenlicht", "Keller_Licht"}));
  op(1, "eingeschaltet");
  EXPECT_EQ(m.row(1).shown, ValueEntry::None);
  // Row 2 offers every object of the same kind, whatever its type.
  choose(2, "Flurlicht");
  EXPECT_EQ(m.row(2).values, (std::vector<std::string>{"\"aus\"", "\"an\"", "Dielenlicht", "Keller_Licht",
                                                       "Markise", "Haustuer", "Tuer", "Szene"}));
}

TEST_F(ConditionFixture, BuildingTheLine) {
  choose(1, "Keller_Licht");
  op(1, "eingeschaltet");
  EXPECT_EQ(m.ok(), "wenn Keller_Licht eingeschaltet dann");
  choose(2, "Tuer");
  EXPECT_EQ(m.ok(), "");
  EXPECT_TRUE(m.noExit());  // second term without connective
  // The connective must be set before the line is complete; until then ok() returns an empty text
  // and noExit() reports that the dialog has to stay open.
  m.connective = "und";
  op(2, " geschlossen ");
  // The doubled blanks are intended: the operator " geschlossen " keeps its own blanks and is
  // joined to its neighbours with one more on each side.
  EXPECT_EQ(m.ok(), "wenn Keller_Licht eingeschaltet und Tuer  geschlossen  dann");
  choose(2, "Datum");
  m.row(2).date = {2026, 12, 24};
  op(2, "ist gleich");
  EXPECT_EQ(m.ok(), "wenn Keller_Licht eingeschaltet und Datum ist gleich \"24.12.26\" dann");
  choose(1, "Uhrzeit");
  op(1, "groesser");
  EXPECT_EQ(m.ok(), "");  // empty clock
  // "SU" is the clock field's code for sunset and is written as the bare word Sonnenuntergang,
  // while a clock time is written in quotes.
  m.row(1).clock = "SU";
  // Connective and second entry are both cleared, which leaves a line with a single term.
  m.connective = "";
  choose(2, "");
  EXPECT_EQ(m.ok(), "wenn Uhrzeit groesser Sonnenuntergang dann");
  choose(1, "Datum");
  op(1, "kleiner");
  // Row 1 had no date set, so the model's day is used, here with a four-digit year, where the day
  // set in row 2 above came out as "24.12.26".
  EXPECT_EQ(m.ok(), "wenn Datum kleiner \"17.12.2026\" dann");
}

TEST_F(ConditionFixture, TypedValuesThatWouldBreakTheLineAreRefused) {
  choose(1, "Zaehler");
  op(1, ">=");
  // The first text holds a quote followed by the closing word, the second a double slash. Both
  // leave the line empty, and valueError() tells the caller that the typed value is the reason.
  for (const char* bad : {"5\" dann Licht", "5 // x"}) {
    m.row(1).valueText = bad;
    EXPECT_EQ(m.ok(), "") << bad;
    EXPECT_TRUE(m.valueError()) << bad;
  }
  // A blank in a typed name becomes an underscore, as in object names. The refusals before it
  // leave nothing behind that would block a good value.
  m.row(1).valueText = "Dimmer wert";
  EXPECT_EQ(m.ok(), "wenn Zaehler >= Dimmer_wert dann");
}

TEST_F(ConditionFixture, ASwitchingDurationAddsItsEntryOnce) {
  // chooseEntry returns true here, where the duration still lacks its object, and false further
  // down, where the entry already names one.
  EXPECT_TRUE(m.chooseEntry(1, m.entryIndex("Schaltdauer")));
  EXPECT_EQ(m.row(1).shown, ValueEntry::Clock);
  m.addSwitchDuration(1, "Flurlicht");
  // Counted after the first addition, so the same object added from row 2 must reuse the existing
  // entry.
  const std::size_t count = m.entries().size();
  EXPECT_EQ(m.entries()[static_cast<std::size_t>(m.row(1).entry)].text, "Schaltdauer(Flurlicht)");
  EXPECT_EQ(m.row(1).shown, ValueEntry::Clock);
  m.addSwitchDuration(2, "Flurlicht");
  EXPECT_EQ(m.entries().size(), count);
  // Chosen again from the list: the comparison words and the clock field,
  // without which the line would lack its duration.
  EXPECT_FALSE(m.chooseEntry(1, m.entryIndex("Schaltdauer(Flurlicht)")));
  EXPECT_EQ(m.row(1).shown, ValueEntry::Clock);
  EXPECT_EQ(m.row(1).ops.size(), 6u);
  // Row 2 still holds the duration from above; without clearing it, a second term without a
  // connective would keep the line empty.
  m.chooseEntry(2, 0);
  m.chooseOp(1, static_cast<int>(m.row(1).ops.size()) - 1);
  EXPECT_EQ(m.ok(), "");
  EXPECT_TRUE(m.noExit());
  m.row(1).clock = "00:05:00";
  EXPECT_EQ(m.ok(), "wenn Schaltdauer(Flurlicht) " + m.row(1).ops.back() + " \"00:05:00\" dann");
}

TEST_F(ConditionFixture, ReopenedConditionsComeBackUnchanged) {
  // Parsing a line and building it again must give the same text to the last blank. A new model
  // per statement keeps values of one line out of the next, and statements of other dialogs are
  // skipped.
  for (const testing::TableStatement& s : testing::StatementTable()) {
    if (s.dialog != testing::Dialog::Condition) continue;
    ConditionModel again(*p, kToday);
    again.init(s.text);
    EXPECT_EQ(again.ok(), s.text);
  }
}

TEST_F(ConditionFixture, TakingALineApart) {
  m.init("wenn Flurlicht eingeschaltet und Tuer  ausgeschaltet dann");
  EXPECT_EQ(m.connective, "und");
  // Index 0 is "eingeschaltet", the first operator of a switch. The door in row 2 has other words,
  // so its operator is not found and stays at -1.
  EXPECT_EQ(m.row(1).op, 0);
  EXPECT_EQ(m.row(2).op, -1);  // not an operator of a door
  ConditionModel sun(*p, kToday);
  sun.init("wenn Uhrzeit kleiner Sonnenaufgang oder Wochentag ist \"Montag\" dann");
  // The sun word is turned back into its code, the reverse of what ok() does with "SU".
  EXPECT_EQ(sun.row(1).clock, "SA");
  EXPECT_EQ(sun.row(2).valueText, "Montag");
  // "und" inside a name or a quoted value is no connective.
  ConditionModel words(*p, kToday);
  words.init("wenn Szene ist gleich \"Hund und Katze\" dann");
  EXPECT_EQ(words.connective, "");
  // A scene's value keeps its quotes because its list entries are quoted too, while the weekday
  // above is held without them.
  EXPECT_EQ(words.row(1).valueText, "\"Hund und Katze\"");
  std::string before, conn, after;
  // "Hund" ends in "und" and "Stunde" contains it, so a search for the bare letters would cut both
  // names apart.
  EXPECT_FALSE(SplitConnective("wenn Hund eingeschaltet dann", before, conn, after));
  EXPECT_FALSE(SplitConnective("wenn Stunde groesser 5 dann", before, conn, after));
  ConditionModel date(*p, kToday);
  date.init("wenn Uhrzeit groesser \"07:00:00\" oder Datum ist gleich \"24.12.26\" dann");
  // The two-digit year 26 is read as 2026, which lets the short date form survive reopening.
  EXPECT_EQ(date.row(2).date, (CivilDay{2026, 12, 24}));
  EXPECT_EQ(date.row(1).clock, "07:00:00");
}

}  // namespace
}  // namespace logic

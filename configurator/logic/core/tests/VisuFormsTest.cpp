/*
 * Checks the rules that turn an object's kind, type and chosen output into a display letter, and
 * the edits made to an object's forms and plan placements. The letter tests are tables of inputs
 * and wanted results and need no project. The edit tests take an object from the shared test
 * house, call the edit functions on it and read its VisuForm and Plan lists afterwards. A
 * placement refers to its form by name, not by index, so duplicate and deleted names matter here.
 */
#include <gtest/gtest.h>

#include "configurator/logic/core/VisuForms.h"
#include "configurator/logic/core/tests/LogicProject.h"

namespace logic {
namespace {

// Sets just the two fields that the tables vary; the rest keep the defaults of TPSObj.
model::TPSObj object(char art, int devCode = 0) {
  model::TPSObj o;
  o.ObjArt = art;
  o.DevCode = devCode;
  return o;
}

// For 'N' the first number of the choice picks P, G, R or D, but a Raumthermostat with code 10000
// or 10030 turns choice 3 into X. Both blind types give J whatever the choice is. For 'U' the
// second number decides instead: 0, 1 and 2 give I, P and Q.
TEST(VisuKind, LetterFromKindTypeAndChoice) {
  struct Row {
    char art;
    const char* type;
    int devCode;
    VisuChoice choice;
    char want;
  } rows[] = {
      {'N', "Zahl", 0, {0, -1}, 'P'},
      {'N', "Zahl", 0, {1, -1}, 'G'},
      {'N', "Zahl", 0, {2, -1}, 'R'},
      {'N', "Zahl", 0, {3, -1}, 'D'},
      {'N', "Raumthermostat", 10000, {3, -1}, 'X'},
      {'N', "Raumthermostat", 10030, {3, -1}, 'X'},
      {'N', "Zahl", 10031, {3, -1}, 'D'},
      {'F', "Zahl", 0, {1, -1}, 'G'},
      {'I', "Zahl", 0, {2, -1}, 'R'},
      {'N', "Jalousie", 0, {1, -1}, 'J'},
      {'N', "JaloLam", 0, {3, -1}, 'J'},
      {'S', "Text", 0, {1, 1}, 'P'},
      {'U', "Schalter", 0, {-1, 0}, 'I'},
      {'U', "Schalter", 0, {-1, 1}, 'P'},
      {'U', "Schalter", 0, {-1, 2}, 'Q'},
      {'B', "Knopf", 0, {}, 'B'},
      {'M', "Makro", 0, {}, 'M'},
      {' ', "", 0, {}, ' '},
  };
  for (const Row& r : rows) {
    const model::TPSObj o = object(r.art, r.devCode);
    EXPECT_EQ(CurVisuKind(o, r.type, r.choice), r.want) << r.art << " " << r.type << " " << r.choice.numOut;
  }
}

// The reverse direction, from letter to choice. D and X both lead to entry 3, so the letter cannot
// be rebuilt from the entry alone; the device code is needed too. A letter with no entry for its
// kind, such as 'Z' for 'N', gives the default choice.
TEST(VisuKind, RadioEntriesAndOwnLetter) {
  struct Row {
    char art, letter;
    VisuChoice want;
  } rows[] = {
      {'N', 'P', {0, -1}}, {'N', 'G', {1, -1}}, {'N', 'R', {2, -1}}, {'N', 'D', {3, -1}},
      {'N', 'X', {3, -1}}, {'N', 'Z', {}},      {'U', 'I', {-1, 0}}, {'U', 'P', {-1, 1}},
      {'U', 'Q', {-1, 2}}, {'U', 'G', {}},      {'S', 'P', {}},      {'B', 'B', {}},
  };
  for (const Row& r : rows) EXPECT_EQ(SelectOutputByKind(r.art, r.letter), r.want) << r.art << r.letter;
  // Each "Ausgabe" entry round-trips through its letter.
  const model::TPSObj n = object('N');
  // The object has device code 0, so entry 3 passes through D here and not through X.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(SelectOutputByKind('N', CurVisuKind(n, "Zahl", {i, -1})).numOut, i);

  // These letters differ from those of CurVisuKind: for 'N', entry 0 gives Z instead of P, and
  // entry 3 gives X even though no device code is passed.
  EXPECT_EQ(ObjectVisuTypeOf('B', -1), 'B');
  EXPECT_EQ(ObjectVisuTypeOf('N', 0), 'Z');
  EXPECT_EQ(ObjectVisuTypeOf('N', 1), 'G');
  EXPECT_EQ(ObjectVisuTypeOf('N', 2), 'R');
  EXPECT_EQ(ObjectVisuTypeOf('N', 3), 'X');
  EXPECT_EQ(ObjectVisuTypeOf('N', -1), std::nullopt);
  EXPECT_EQ(ObjectVisuTypeOf('U', 1), std::nullopt);
  EXPECT_EQ(ObjectVisuTypeOf('S', 0), std::nullopt);
}

// X and Y share an index that depends on the device: 8 for codes 10016 and 10017, otherwise 7. A
// blank letter counts like B, and letters without an index give nullopt, which must not be
// confused with the valid index 0.
TEST(VisuKind, LookDialogKindIndex) {
  struct Row {
    char letter;
    int devCode;
    std::optional<int> want;
  } rows[] = {
      {'G', 0, 2},
      {'X', 10016, 8},
      {'X', 10017, 8},
      {'Y', 10016, 8},
      {'X', 10000, 7},
      {'Y', 0, 7},
      {' ', 0, 6},
      {'B', 0, 6},
      {'D', 0, 4},
      {'J', 0, 5},
      {'P', 0, 0},
      {'Q', 0, 1},
      {'R', 0, 3},
      {'I', 0, std::nullopt},
      {'M', 0, std::nullopt},
  };
  for (const Row& r : rows) EXPECT_EQ(LookKindIndexOf(r.letter, r.devCode), r.want) << r.letter << r.devCode;
}

TEST(VisuFormEdits, StandardFormAndPlacements) {
  auto p = testing::MakeLogicProject();
  model::TPSObj& zahl = testing::Obj(*p, "Zaehler");
  ASSERT_TRUE(zahl.VisuForm.empty());
  const ElementSize size = EnsureStandardForm(*p, zahl, 'P');
  ASSERT_EQ(zahl.VisuForm.size(), 1u);
  EXPECT_EQ(zahl.VisuForm[0].VisuName, "Standard");
  EXPECT_EQ(zahl.VisuForm[0].VisuType, 'G') << "a number's kind follows its device";
  EXPECT_EQ(size, (ElementSize{220, 50}));
  EXPECT_EQ(EnsureStandardForm(*p, zahl, 'P'), ElementSize{}) << "a second call adds nothing";
  EXPECT_EQ(zahl.VisuForm.size(), 1u);

  EXPECT_TRUE(AddPlacement(zahl, "Keller", "Standard", size, {90, 30}));
  EXPECT_FALSE(AddPlacement(zahl, "Keller", "Anders", {10, 10}, {90, 30})) << "already placed";
  EXPECT_TRUE(AddPlacement(zahl, "Bad", "", ElementSize{}, {90, 30}));
  // One side that is not above 0 discards the whole size: {0, 40} becomes {90, 30}, so the 40 is
  // lost as well.
  EXPECT_TRUE(AddPlacement(zahl, "Flur", "", {0, 40}, {90, 30})) << "a default size needs both above 0";
  ASSERT_EQ(zahl.Plan.size(), 3u);
  const model::TPlan& k = zahl.Plan[0];
  EXPECT_EQ(k.Name + ";" + k.VisuName + ";" + std::to_string(k.Left) + ";" + std::to_string(k.Top) + ";" +
                std::to_string(k.Width) + ";" + std::to_string(k.Height),
            "Keller;Standard;5;5;220;50");
  EXPECT_EQ(zahl.Plan[1].Width, 90);
  EXPECT_EQ(zahl.Plan[2].Height, 30);
  RemovePlacement(zahl, 0);
  // Two entries are left by now, so index 7 is past the end and must change nothing.
  RemovePlacement(zahl, 7);
  ASSERT_EQ(zahl.Plan.size(), 2u);
  EXPECT_EQ(zahl.Plan[0].Name, "Bad");
}

TEST(VisuFormEdits, NamesAreUniqueAndDeletionKeepsPlacements) {
  auto p = testing::MakeLogicProject();
  model::TPSObj& licht = testing::Obj(*p, "Flurlicht");
  EnsureStandardForm(*p, licht, 'I');
  EXPECT_TRUE(AddVisuForm(*p, licht, "Gross", 'Q'));
  EXPECT_FALSE(AddVisuForm(*p, licht, "Gross", 'P')) << "a second form of one name could never be chosen";
  EXPECT_FALSE(AddVisuForm(*p, licht, "", 'P'));
  EXPECT_TRUE(AddVisuForm(*p, licht, "gross", 'P')) << "placements name forms exactly";
  EXPECT_EQ(licht.VisuForm[1].VisuType, 'Q');
  // The same number that SelectOutputByKind gives as second value for 'U' and 'Q'.
  EXPECT_EQ(licht.VisuForm[1].OutForm, 2);
  EXPECT_EQ(VisuFormNames(licht), (std::vector<std::string>{"Standard", "Gross", "gross"}));
  // Places the form by name before it is deleted, to show that the placement keeps a name that no
  // longer has a form.
  licht.Plan.push_back({"Keller", "Gross", 5, 5, 64, 64});
  DeleteVisuForm(licht, 1);
  DeleteVisuForm(licht, 5);
  EXPECT_EQ(VisuFormNames(licht), (std::vector<std::string>{"Standard", "gross"}));
  EXPECT_EQ(licht.Plan[0].VisuName, "Gross");
  EXPECT_FALSE(HasVisuFormName(licht, "Gross"));
}

// Both functions take the minimum first and the maximum second, and return the corrected value of
// the one that changed. The minimum stays at least 1 below the maximum: 12 against 10 becomes 9. A
// maximum of -3 against a minimum of 5 becomes 6.
TEST(VisuFormEdits, RangeSpinsKeepTheirOrder) {
  EXPECT_EQ(MinAfterChange(5, 10), 5);
  EXPECT_EQ(MinAfterChange(10, 10), 9);
  EXPECT_EQ(MinAfterChange(12, 10), 9);
  EXPECT_EQ(MaxAfterChange(5, 10), 10);
  EXPECT_EQ(MaxAfterChange(5, 5), 6);
  EXPECT_EQ(MaxAfterChange(5, -3), 6);
}

}  // namespace
}  // namespace logic

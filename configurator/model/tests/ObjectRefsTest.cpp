#include "configurator/model/ObjectRefs.h"

#include <gtest/gtest.h>

#include "configurator/model/Operations.h"

namespace model {
namespace {

struct RefCase {
  const char* line;
  bool found;
};

class ObjectRefs : public ::testing::Test {
 protected:
  void SetUp() override {
    AddNewObject(p, "Licht", true, false)->AnwList = {"-\x1CLicht einschalten"};
    macro = AddNewObject(p, "M1", true, false);
  }
  bool finds(const std::string& line) {
    macro->AnwList = {line};
    return !FindObjectRefs(p, "Licht").empty();
  }
  Project p;
  TPSObj* macro = nullptr;
};

TEST_F(ObjectRefs, WholeWordsOutsideQuotesAndBeforeComments) {
  const RefCase cases[] = {
      {"-\x1CLicht einschalten", true},
      {"-\x1C  wenn Licht eingeschaltet dann", true},
      {"-\x1CLICHT einschalten", true},
      {"-\x1CLichtband einschalten", false},
      {"-\x1CLicht1 einschalten", false},
      {"-\x1CLampe := Licht1", false},
      {"-\x1C_Licht einschalten", false},
      {"-\x1C"
       "e-mail senden(\"a@b.de\",\"Licht ist an\",\"\")",
       false},
      {"-\x1C"
       "e-mail senden(\"Licht\") Licht einschalten",
       true},
      {"-Heizung aus // Licht", false},
      {"-Licht aus // Heizung", true},
      {"-//Licht aus", false},
      {"  \x01-//Licht aus", false},
      // Every occurrence counts: the first one as part of a longer name
      // does not hide the second.
      {"-\x1CLichtband gleich wie  Licht", true},
      {"-\x1CLichtband := Licht1 + Licht", true},
      {"-\x1CLichtband := Licht1 // Licht", false},
  };
  for (const RefCase& c : cases) EXPECT_EQ(finds(c.line), c.found) << c.line;
}

TEST_F(ObjectRefs, EntriesCarryObjectLineAndShownTextAndSkipTheOwnList) {
  macro->AnwList = {"-\x1CHeizung aus", "-\x1C  wenn Licht eingeschaltet dann", "\x18-\x1C    Licht aus",
                    "-Licht \"x\" an"};
  // The object's own list names it too but is never searched, whatever the case.
  auto refs = FindObjectRefs(p, "LICHT");
  ASSERT_EQ(refs.size(), 3u);
  for (const auto& r : refs) EXPECT_EQ(r.obj, macro);
  EXPECT_EQ(refs[0].line, 1u);
  EXPECT_EQ(refs[0].text, "wenn Licht eingeschaltet dann");
  EXPECT_EQ(refs[1].line, 2u);
  EXPECT_EQ(refs[1].text, "Licht aus");
  EXPECT_EQ(refs[2].text, "Licht    an");
  EXPECT_TRUE(FindObjectRefs(p, "").empty());
}

TEST(NoCaseFinder, FindsTheNameInAnyCaseByItsCaselessRunOrItsFirstLetter) {
  struct Case {
    const char* name;  // upper case, as the callers pass it
    const char* text;
    bool found;
  } cases[] = {
      {"LICHT_100", "-\x1Clicht_100 einschalten", true},
      {"LICHT_100", "-\x1CLicht_10 einschalten", false},
      {"LICHT_100", "-\x1CLampe_100 und LiCHT_100", true},  // a later run matches
      {"LICHT_100", "_100", false},                         // the run too near the start
      {"LICHT_100", "Licht_100", true},                     // the whole text
      {"A_1", "x_1 a_1", true},
      {"_1", "x_1", true},  // the name is its run
      {"ZIEL", "-\x1Cziel einschalten", true},
      {"ZIEL", "-\x1CZie einschalten", false},
      {"\xC4NDERN_2", "\xe4ndern_2", true},  // Windows-1252 letters
      {"\xC4NDERN_2", "andern_2", false},
      // Texts of a block and more: the name in the first block, across a
      // block's end, in the last bytes, cut off by the end.
      {"ZIEL", "-\x1CzIeL einschalten und warten", true},
      {"ZIEL", "-\x1Cwenn Uhrzeit gleich zZiel", true},
      {"ZIEL", "-\x1Cwenn Uhrzeit gleich zZie", false},
      {"ZIEL", "-\x1Cwenn Uhrzeit groesser zie", false},
      {"ZIEL", "0123456789abcZIEL", true},
      {"ZIEL", "0123456789abcdZIEL", true},
      {"ZIEL", "0123456789abcdeZIE", false},
      {"ZIEL_NEU", "-\x1Cwenn Zeit und zeit und ziel_neu", true},
      {"ZIEL_NEU", "-\x1Cwenn Zeit und zeit und ziel_ne", false},
      {"ZIEL_NEU", "ziel_neu", true},
      {"ZIEL_NEU_UND_NOCH_LAENGER", "-\x1Cziel_neu_und_noch_laenger an", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NoCaseFinder(c.name).in(c.text), c.found) << c.name << " in " << c.text;
}

}  // namespace
}  // namespace model

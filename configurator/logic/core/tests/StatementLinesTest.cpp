/*
 * Checks the word table and the line functions behind the statement lists, using plain strings and
 * no widgets. Control bytes at the start of a list line carry its kind: the builder writes them,
 * the classifier reads them back and the text function strips them. Range values pass through a
 * normal form before they enter a section header, because a section is later found by that header
 * text. Indentation works separately on a whole list and changes it in place. The tests share no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include "configurator/logic/core/MakroWords.h"
#include "configurator/logic/core/StatementLines.h"

namespace logic {
namespace {

// Pins the words byte for byte, since the blanks and opening brackets belong to them. Umlauts are
// single bytes such as \xF6, not UTF-8. The literals are split after \xF6 because a hex escape
// takes every hex digit that follows, and the two f of "ffnen" would become part of it.
TEST(MakroWords, TheFortyFiveWordsWithTheirBlanksAndBrackets) {
  const char* const expected[kMakroWordCount] = {" einschalten",
                                                 " einschalten f\xFCr \"00:01:00\"",
                                                 " ausschalten",
                                                 " umschalten",
                                                 " \xF6"
                                                 "ffnen",
                                                 " schliessen",
                                                 " runterfahren",
                                                 " rauffahren",
                                                 "aktivieren(",
                                                 "deaktivieren(",
                                                 "Starte(",
                                                 "Aufrufen(",
                                                 "Startuhr(",
                                                 "sichtbar(",
                                                 "unsichtbar(",
                                                 "verlassen",
                                                 "erledigt",
                                                 " eingeschaltet ",
                                                 " ausgeschaltet ",
                                                 " ge\xF6"
                                                 "ffnet ",
                                                 " geschlossen ",
                                                 "wenn ",
                                                 " dann",
                                                 "sonst",
                                                 "endewenn",
                                                 " aktiviert(",
                                                 " geschaltet(",
                                                 " Schaltdauer(",
                                                 " Stoppuhr(",
                                                 " Uhrzeit ",
                                                 " Datum ",
                                                 " Sonnenuntergang ",
                                                 " Sonnenaufgang ",
                                                 " Tag",
                                                 " Monatstag",
                                                 " Stunde",
                                                 " Minute",
                                                 " Sekunde",
                                                 "Sprachausgabe(",
                                                 "Anzeigen(",
                                                 "L\xF6scheAnzeige(",
                                                 " entriegeln",
                                                 " verriegeln",
                                                 " entriegelt ",
                                                 " verriegelt "};
  for (std::size_t i = 0; i < kMakroWordCount; ++i) EXPECT_EQ(MakroWords()[i], expected[i]) << i;
  // The weekday names start with Sunday at index 0 and end with Saturday at 6, the same numbering
  // as tm_wday in the C library.
  EXPECT_STREQ(WeekdayNames[0], "Sonntag");
  EXPECT_STREQ(WeekdayNames[6], "Samstag");
}

// The prefixes overlap, so the order of the checks decides the kind. "-\x1C" alone marks a menu
// line but also begins a section line, which has \x19 next, and a section line whose text is just
// E is the section end. A free line has no marker, so its leading dash stays in the text.
TEST(StatementLines, KindsAreToldInTheirOrder) {
  struct Case {
    std::string line;
    LineKind kind;
    std::string text;
  } cases[] = {
      {"\x18-\x1CLicht ein", LineKind::BeingRewritten, "Licht ein"},
      {"-\x1C\x19SA;VW:20,0;BW:25,5", LineKind::Section, "SA;VW:20,0;BW:25,5"},
      {"-\x1C\x19"
       "E",
       LineKind::SectionEnd, "E"},
      {"-\x1CHeizung ausschalten", LineKind::Menu, "Heizung ausschalten"},
      {"-\x17"
       "ENDEWENN",
       LineKind::Generated, "ENDEWENN"},
      {"-Licht ein", LineKind::FreeText, "-Licht ein"},
      {"", LineKind::FreeText, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ClassifyLine(c.line), c.kind) << c.line;
    EXPECT_EQ(LineText(c.line), c.text) << c.line;
  }
}

// Pins the form of a limit: a decimal comma, ",0" added to a whole number, and at most eight
// characters. "1234567" plus ",0" would be nine, so the result stops at "1234567,", and "12345678"
// has no room for any of it. Nine digits, empty text, letters and a second separator are refused.
TEST(StatementLines, RangeValuesInTheirNormalForm) {
  struct Case {
    const char* in;
    const char* out;  // nullptr: refused
  } cases[] = {
      {"20", "20,0"},          {"20.5", "20,5"},         {"20,5", "20,5"},     {"7.5", "7,5"},
      {"1234567", "1234567,"}, {"12345678", "12345678"}, {"-12,25", "-12,25"}, {"123456789", nullptr},
      {"", nullptr},           {"abc", nullptr},         {"1,2,3", nullptr},   {"1.2.3", nullptr},
  };
  for (const Case& c : cases) {
    auto v = NormalizeRangeValue(c.in);
    // A refusal where a value was expected shows up as "<refused>" in the failure output. In the
    // other branch *v is read only when the check fails, which means that v holds a value.
    if (c.out)
      EXPECT_EQ(v.value_or("<refused>"), c.out) << c.in;
    else
      EXPECT_FALSE(v) << c.in << " -> " << *v;
  }
}

TEST(StatementLines, ASectionIsBuiltAndFoundByItsHeader) {
  std::vector<std::string> list = {
      "-\x1C"
      "Licht ein"};
  // The builder wraps the given statements in five kinds of line: header, generated WENN, the
  // statements as menu lines, generated ENDEWENN, and the end mark. With one statement that makes
  // five lines.
  const auto section = BuildRangeSection("Temperatur", "20,0", "25,5", {"Heizung ausschalten"});
  EXPECT_EQ(section, (std::vector<std::string>{"-\x1C\x19SA;VW:20,0;BW:25,5",
                                               "-\x17WENN Temperatur ZWISCHEN 20,0 UND 25,5 DANN",
                                               "-\x1CHeizung ausschalten",
                                               "-\x17"
                                               "ENDEWENN",
                                               "-\x1C\x19"
                                               "E"}));
  list.insert(list.end(), section.begin(), section.end());
  list.insert(list.end(), section.begin(), section.end());  // a second one with the same header
  // The list now holds a free-standing line at 0 and two equal sections at 1 to 5 and 6 to 10. The
  // search returns the first, and end is the index of the end line itself.
  auto pos = FindSection(list, RangeHeaderText("20,0", "25,5"));
  ASSERT_TRUE(pos);
  EXPECT_EQ(pos->header, 1u);
  EXPECT_EQ(pos->end, 5u);
  // The header is matched as text, so "20" does not find a section written with "20,0". Limits
  // need the same normal form when building and when searching.
  EXPECT_FALSE(FindSection(list, RangeHeaderText("20", "25,5")));
  // Without its end line the section runs to the end of the list.
  list.resize(4);
  // Only indexes 0 to 3 are left, so end is 4, the list size. Here it is not the index of a line,
  // and a caller must not read the list at end without checking.
  EXPECT_EQ(FindSection(list, RangeHeaderText("20,0", "25,5"))->end, 4u);
}

// Blanks already in front of a statement are dropped and two are written per open level. A block
// end lowers the level before it is written, while "sonst" stands one level further out and leaves
// the level as it was. "wenn-Block-Ende" also begins with "wenn" but must not open a block.
TEST(StatementLines, IndentationOfNestedBlocks) {
  std::vector<std::string> t = {"wenn a dann", "x", "  wenn b dann",  "y", "wenn-Block-Ende",
                                "   sonst",    "z", "wenn-Block-Ende"};
  IndentLines(t);
  EXPECT_EQ(t, (std::vector<std::string>{"wenn a dann", "  x", "  wenn b dann", "    y", "  wenn-Block-Ende",
                                         "sonst", "  z", "wenn-Block-Ende"}));
  // A block end without its condition: the level goes below zero.
  std::vector<std::string> below = {"wenn-Block-Ende", "a", "wenn x dann", "b", "wenn y dann", "c", " "};
  // The stray end takes the level to -1, which is written without blanks. "wenn x dann" brings it
  // back to 0, so "b" is not indented, and "wenn y dann" to 1, so "c" gets two blanks. The line of
  // one blank keeps it behind those two and comes out as three.
  IndentLines(below);
  EXPECT_EQ(below, (std::vector<std::string>{"wenn-Block-Ende", "a", "wenn x dann", "b", "wenn y dann", "  c",
                                             "   "}));
}

}  // namespace
}  // namespace logic

// Line passes and statement assembly before the lexer.
#include <gtest/gtest.h>

#include "compiler/statements/StatementPreparation.h"
#include "compiler/statements/tests/StatementFixture.h"

namespace compiler::statements::testing {
namespace {

TEST(StatementPreparation, LeadingTimeWordMovesToTheEnd) {
  std::string line = " AM 10 UHR LICHT EIN ";
  EXPECT_TRUE(moveLeadingTimeWord(line, " AM "));
  EXPECT_EQ(line, " 10 UHR LICHT EIN  AM ");
  std::string other = " LICHT AM 10 ";
  EXPECT_FALSE(moveLeadingTimeWord(other, " AM "));
  EXPECT_EQ(other, " LICHT AM 10 ");
}

TEST(StatementPreparation, FindingATextFindsWhatAPlainSearchFinds) {
  struct Case {
    std::string_view line, text;
    std::size_t from;
  };
  const Case cases[] = {
      {" WARTE 5 SEKUNDEN ", " SEKUNDEN ", 0},  // a blank ahead of the text's rest
      {"SEKUNDEN SEKUNDEN ", " SEKUNDEN ", 0},  // the rest at the start has no blank ahead
      {"  X  X ", " X ", 0},
      {"  X  X ", " X ", 2},  // from the place of a match
      {"  X  X ", " X ", 3},  // from behind it
      {" X", " X ", 0},       // the text runs past the end
      {" AB", " AB", 3},      // from the end
      {"A B", "A", 1},        // a text without leading blank
      {"   ", "  ", 0},       // blanks only
      {"", " A", 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(findText(c.line, c.text, c.from), c.line.find(c.text, c.from))
        << "\"" << c.line << "\" \"" << c.text << "\" " << c.from;
}

TEST(StatementPreparation, WordPairsReplaceEveryOccurrenceAndCascade) {
  CompilerState state;
  state.wordPairs = {{"A", "AA"}, {"X", ""}, {"$OFF", "AUS"}};
  std::string line = " AAAA AUS AUS ";
  substitutePhrases(state, line);
  EXPECT_EQ(line, " A $OFF $OFF ");

  // A text of blanks only is looked for in a line without words, too.
  CompilerState blanks;
  blanks.wordPairs = {{" ", "  "}};
  std::string wordless = "    ";
  substitutePhrases(blanks, wordless);
  EXPECT_EQ(wordless, " ");
}

// A pair whose replacement holds the replaced text would repeat without
// end; it is replaced once per occurrence.
TEST(StatementPreparation, SelfContainingReplacementTerminates) {
  CompilerState state;
  state.wordPairs = {{"IST GLEICH", "GLEICH"}};
  std::string line = " A GLEICH 1 $OR B GLEICH 2 ";
  substitutePhrases(state, line);
  EXPECT_EQ(line, " A IST GLEICH 1 $OR B IST GLEICH 2 ");

  std::string grow = "AB";
  replaceEvery(grow, "AB", "AABB");  // holds "AB"
  EXPECT_EQ(grow, "AABB");
  std::string shift = "ABABAB";
  replaceEvery(shift, "AB", "BA");  // cascades by restarting from the start
  EXPECT_EQ(shift, "BBBAAA");
  std::string empty = "X";
  replaceEvery(empty, "", "Y");
  EXPECT_EQ(empty, "X");
}

// Occurrences that a replacement makes, also ones that begin before it,
// are replaced as a search from the start after each replacement finds them.
TEST(StatementPreparation, ReplacementsFindWhatARestartFinds) {
  const auto restarting = [](std::string line, std::string_view from, std::string_view to) {
    for (std::size_t at; (at = line.find(from)) != std::string::npos;) line.replace(at, from.size(), to);
    return line;
  };
  struct Case {
    std::string_view line, from, to;
  };
  const Case cases[] = {
      {"AABCC", "ABC", "B"},       // the new one begins one byte before
      {"AAABCBCC", "ABC", "B"},    // and again
      {"XXABYY", "XAB", "A"},      // begins before the replaced place
      {" A  A  A ", " A ", "  "},  // a text with leading blank
      {"  AA A ", " A", " "},      // cascades leftwards
      {"ABCABC", "ABC", "XY"},     // none made
      {"AB", "AB", ""},
  };
  for (const Case& c : cases) {
    std::string line(c.line);
    replaceEvery(line, c.from, c.to);
    EXPECT_EQ(line, restarting(std::string(c.line), c.from, c.to))
        << "\"" << c.line << "\" \"" << c.from << "\" \"" << c.to << "\"";
  }
}

TEST(StatementPreparation, PhraseAlternativesOfTheFirstFourEntries) {
  CompilerState state;
  state.phrases = {{"$AND", "UND", std::nullopt},
                   {"=", "GLEICH", "IST"},
                   {"$OR", "ODER", std::nullopt},
                   {"$ON", "EIN", "AN"},
                   {"$OFF", "AUS", std::nullopt}};
  std::string line = " A IST 1 UND B GLEICH 2 ODER LICHT AN AUS ";
  substitutePhrases(state, line);
  // "IST" (text 3) wins for "="; "GLEICH" is then not tried. Entry five
  // takes no part.
  EXPECT_EQ(line, " A = 1 $AND B GLEICH 2 $OR LICHT $ON AUS ");
}

TEST(StatementPreparation, TimeUnitsBecomePooledDurations) {
  TestProject p;
  std::string line = " $WAIT 5 MINUTEN ";
  convertTimeUnits(p.state, line);
  EXPECT_EQ(line, " $WAIT #" + std::to_string(p.hidden(0)));
  const TVar& v = *p.state.variables.back();
  EXPECT_EQ(v.valueType, 6);
  EXPECT_EQ(v.startValue, "300");

  // Hours come first and only one unit is converted per line; every
  // occurrence of the same text is replaced, and the duration is shared.
  std::string two = " $WAIT 5 MINUTEN  2 STUNDEN X 2 STUNDEN ";
  convertTimeUnits(p.state, two);
  EXPECT_EQ(two, " $WAIT 5 MINUTEN  #" + std::to_string(p.hidden(1)) + "X #" + std::to_string(p.hidden(1)));
  std::string again = " $WAIT 300 SEKUNDEN ";
  convertTimeUnits(p.state, again);
  EXPECT_EQ(again, " $WAIT #" + std::to_string(p.hidden(0)));

  CompilerState none;
  std::string unchanged = " $WAIT 5 MINUTEN ";
  convertTimeUnits(none, unchanged);
  EXPECT_EQ(unchanged, " $WAIT 5 MINUTEN ");
}

TEST(StatementPreparation, TimeUnitsInAStatement) {
  TestProject p;
  CompileResult r = p.compile({"warte 2 minuten"});
  ASSERT_EQ(r.code, 1) << r.report.front();
  EXPECT_EQ(hex(r.bytes), hex(p.bytes("B1 15 01 08 {#0} FF")));
}

TEST(StatementPreparation, ContinuedLinesFormOneStatement) {
  TestProject a, b;
  CompileResult joined = a.compile({"$IF X = 1", "$AND Y = 2 $THEN", "$ENDIF"});
  CompileResult single = b.compile({"$IF X = 1 $AND Y = 2 $THEN", "$ENDIF"});
  ASSERT_EQ(joined.code, 1);
  EXPECT_EQ(joined.bytes, single.bytes);

  TestProject c, d;
  CompileResult comma = c.compile({"X := Y +,", "1"});
  ASSERT_EQ(comma.code, 1);
  EXPECT_EQ(comma.bytes, d.compile({"X := Y + 1"}).bytes);

  // The trailing comma is dropped: the joined list lacks it.
  CompileResult mail = TestProject().compile({"$SENDMAIL(NOTIZ,", "NOTIZ, NOTIZ)"});
  EXPECT_EQ(mail.code, -216);
  EXPECT_EQ(mail.report.back(), "SYNTAX ERROR:216; OBJECT:MAKRO; ROW:2; TEXT:NOTIZ, NOTIZ); EXP:NOTIZ");
}

TEST(StatementPreparation, LanguageWordsBecomeKeywords) {
  TestProject p;
  // Word pairs make the IF words, the phrase table the others.
  CompileResult r = p.compile({"wenn x ist 1 und y eingeschaltet dann", "licht an", "sonst", "licht aus",
                               "endewenn", "warte 5", "starte licht"});
  ASSERT_EQ(r.code, 1) << r.report.front();
  EXPECT_EQ(hex(r.bytes),
            hex(p.bytes("B1 05 01 {=30} {=44} 01 08 {V:X.X} E6 01 01 01 E4 01 08 {V:Y.Y} EF E0 "
                        "B0 01 08 {V:LICHT.LICHT} A1 B1 01 {=53} B0 01 08 {V:LICHT.LICHT} A0 E2 "
                        "B1 15 01 01 05 B1 02 04 08 {O:LICHT} FF")));
}

}  // namespace
}  // namespace compiler::statements::testing

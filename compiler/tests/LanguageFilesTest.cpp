/*
 * Checks what the language file readers store in the compiler state: separator, time words,
 * phrases, word pairs and value keys. Most tests hand bytes built in memory to the byte readers,
 * plain or scrambled; the last one goes through the functions that open files, to fix their return
 * codes.
 */
#include <gtest/gtest.h>

#include "compiler/CompilerState.h"
#include "compiler/LanguageFiles.h"
#include "compiler/tests/TestSupport.h"
#include "format/ScrambleRule.h"

using namespace compiler;
using compiler::testing::crlfText;
using compiler::testing::scrambledText;

namespace {

// Five entries count: $AND, $SET, $IF, $SEC and $ABS, at positions 0 to 4. The category tags
// record the position of the next entry, so .FU gives 3. The line ";$NOT;NICHT" is a comment and
// adds nothing.
const std::vector<std::string> kLang2 = {
    "; Phrasen",
    "@KVR317 - q" + std::string(1, static_cast<char>(33 + format::kKeyOffset)) +
        "z",  // header behind a comment
    ".CO",
    "$AND;UND",
    ".AC",
    "$SET;SETZE;SETZEN",
    ".IN",
    "$IF;;FALLS",  // an empty second field ends the entry
    ".FU",
    ".TW",
    "$SEC;SEKUNDEN;SEK",
    "./TW",
    ";$NOT;NICHT",
    ".XX",
    ";",
    "$ABS",
};

}  // namespace

TEST(CompLangFiles, CompLang1SetsSeparatorAndTimeWords) {
  CompilerState s;
  readCompLang1Bytes(s, crlfText({"/ Kommentar", "SX", "#CHARS", "S,", "#UNBEKANNT", "Q", "#TIMEWORDS",
                                  "HSTD", "MMIN", "MMINUTEN", "SSEK", "XFOO"}));
  EXPECT_EQ(s.decimalSeparator, ',');  // "SX" before the first section is ignored
  EXPECT_EQ(s.hoursWord, "STD");
  EXPECT_EQ(s.minutesWord, "MINUTEN");  // a later entry replaces an earlier one
  EXPECT_EQ(s.secondsWord, "SEK");

  CompilerState none;
  // Here "S," stands under #TYPE instead of #CHARS, so the separator keeps its initial 0.
  readCompLang1Bytes(none, crlfText({"#TYPE", "S,", "#TIMEWORDS", "HSTD"}));
  EXPECT_EQ(none.decimalSeparator, 0);
}

TEST(CompLangFiles, ScrambledAndPlainFilesReadAlike) {
  const std::vector<std::string> lines = {"#CHARS", "S,", "#TIMEWORDS",
                                          "H\xDC"
                                          "HR"};
  CompilerState plain, scrambled;
  readCompLang1Bytes(plain, crlfText(lines));
  readCompLang1Bytes(scrambled, scrambledText(99, lines));
  EXPECT_EQ(scrambled.decimalSeparator, ',');
  EXPECT_EQ(scrambled.hoursWord, plain.hoursWord);
}

TEST(CompLangFiles, CompLang2PhraseTableCategoriesAndTimePhrases) {
  // Everything behind the header line is scrambled with key 33.
  std::string bytes = crlfText({kLang2[0], kLang2[1]});
  std::string rest = scrambledText(33, std::vector<std::string>(kLang2.begin() + 2, kLang2.end()));
  // The first line of the scrambled text is its own header. It is cut off because the header from
  // kLang2 already precedes it.
  bytes += rest.substr(rest.find("\r\n") + 2);

  CompilerState s;
  readCompLang2Bytes(s, bytes);
  ASSERT_EQ(s.phrases.size(), 5u);
  EXPECT_EQ(s.conditionStart, 0);
  EXPECT_EQ(s.assignmentStart, 1);
  EXPECT_EQ(s.instructionStart, 2);
  EXPECT_EQ(s.functionStart, 3);
  EXPECT_EQ(s.phrases[1].keyword, "$SET");
  EXPECT_EQ(s.phrases[1].word2.value_or(""), "SETZEN");
  EXPECT_EQ(s.phrases[2].keyword, "$IF");
  EXPECT_FALSE(s.phrases[2].word1);
  EXPECT_FALSE(s.phrases[2].word2);
  EXPECT_EQ(s.phrases[4].keyword, "$ABS");
  // Both words of $SEC, the one entry between .TW and ./TW, each with a blank on either side.
  EXPECT_EQ(s.timePhrases, (std::vector<std::string>{" SEKUNDEN ", " SEK "}));
}

TEST(CompLangFiles, WordPairsAndValueKeys) {
  CompilerState s;
  readCompLang3Bytes(s, crlfText({"; Kommentar", "IST GLEICH;GLEICH", "LEER;", ";NICHTS", "", "A;B;C"}));
  // Lines starting with ";" and the blank line are dropped. "LEER;" stays with an empty second
  // field, and the third field of "A;B;C" is ignored.
  ASSERT_EQ(s.wordPairs.size(), 3u);
  EXPECT_EQ(s.wordPairs[0].replacement, "IST GLEICH");
  EXPECT_EQ(s.wordPairs[0].replaced, "GLEICH");
  EXPECT_EQ(s.wordPairs[1].replaced, "");
  EXPECT_EQ(s.wordPairs[2].replaced, "B");

  readCompLangKeysBytes(s, scrambledText(50, {"; Kommentar", "STATE;1", "@X", "", "x", "LEVEL;2"}));
  EXPECT_EQ(s.valueKeys, (std::vector<std::string>{"STATE;1", "x", "LEVEL;2"}));

  CompilerState empty;
  readCompLangKeysBytes(empty, "");
  EXPECT_TRUE(empty.valueKeys.empty());
}

TEST(CompLangFiles, MissingFilesGiveTheirCodesAndStoreNothing) {
  compiler::testing::TempDir dir;
  CompilerState s;
  s.languagePrefix = dir.path() + "/";
  EXPECT_EQ(readCompLang1(s), -4);
  EXPECT_EQ(readCompLang2(s), -5);
  EXPECT_EQ(readCompLang3(s), -6);
  EXPECT_EQ(readCompLangKeys(s), -6);
  compiler::testing::writeFile(dir.file("CompLang2.KVR"), crlfText({"$A;B"}));
  EXPECT_EQ(readCompLang2(s), 1);
  // One phrase after two reads: the failed one left nothing behind.
  EXPECT_EQ(s.phrases.size(), 1u);
}

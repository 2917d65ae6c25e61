// The shipped language files: the scrambled files hold the plain sources,
// every phrase names a keyword of the rows its section is searched in,
// the word pairs end, and the value keys are lines the engine can use.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "compiler/LanguageFiles.h"
#include "compiler/lang/tests/LangProject.h"
#include "format/KeywordTable.h"
#include "format/ScrambledHeader.h"

namespace compiler::lang::testing {
namespace {

// Both the scrambled and the plain files go through the same byte readers into a fresh state, so
// any difference between two results comes from the file contents alone.
CompilerState readAll(const std::string& folder, const std::string& extension) {
  CompilerState s;
  readCompLang1Bytes(s, readBytes(folder + "CompLang1" + extension));
  readCompLang2Bytes(s, readBytes(folder + "CompLang2" + extension));
  readCompLang3Bytes(s, readBytes(folder + "CompLang3" + extension));
  readCompLangKeysBytes(s, readBytes(folder + "CompLangKeys" + extension));
  return s;
}

// Flattens the phrases to one line each, in table order, so a single string comparison covers all
// of them. A missing word shows as "-", which keeps it apart from an empty one: a keyword $ON
// without words gives "$ON;-;-".
std::string phraseText(const CompilerState& s) {
  std::string t;
  for (const TPgmInst& p : s.phrases)
    t += p.keyword + ";" + p.word1.value_or("-") + ";" + p.word2.value_or("-") + "\n";
  return t;
}

TEST(ShippedLanguageFiles, ScrambledFilesHoldThePlainSources) {
  for (const char* name : {"CompLang1", "CompLang2", "CompLang3", "CompLangKeys"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(format::hasHeaderMagic(readBytes(kLangDir + name + ".KVR"))) << "not scrambled";
  }
  const CompilerState shipped = readAll(kLangDir, ".KVR");
  const CompilerState plain = readAll(kSourceLangDir, ".txt");
  // These values are also pinned as literals, because comparing shipped with plain would still
  // pass if both had lost them.
  EXPECT_EQ(shipped.decimalSeparator, ',');
  EXPECT_EQ(shipped.hoursWord, "STUNDEN");
  EXPECT_EQ(shipped.minutesWord, "MINUTEN");
  EXPECT_EQ(shipped.secondsWord, "SEKUNDEN");
  EXPECT_EQ(phraseText(shipped), phraseText(plain));
  EXPECT_EQ(shipped.conditionStart, plain.conditionStart);
  EXPECT_EQ(shipped.assignmentStart, plain.assignmentStart);
  EXPECT_EQ(shipped.instructionStart, plain.instructionStart);
  EXPECT_EQ(shipped.functionStart, plain.functionStart);
  EXPECT_EQ(shipped.timePhrases, plain.timePhrases);
  // The loop indexes both lists by the same i, so a difference in length must stop the test first.
  ASSERT_EQ(shipped.wordPairs.size(), plain.wordPairs.size());
  for (std::size_t i = 0; i < plain.wordPairs.size(); ++i) {
    EXPECT_EQ(shipped.wordPairs[i].replacement, plain.wordPairs[i].replacement);
    EXPECT_EQ(shipped.wordPairs[i].replaced, plain.wordPairs[i].replaced);
  }
  EXPECT_EQ(shipped.valueKeys, plain.valueKeys);
  // Two empty lists would have passed the comparison above.
  EXPECT_FALSE(shipped.valueKeys.empty());
}

TEST(ShippedLanguageFiles, EveryPhraseNamesAKeywordOfItsSection) {
  LangProject p(Language::German);
  const CompilerState& s = p.state;
  const int n = static_cast<int>(s.phrases.size());
  // The strict order checked here means that each section holds at least one phrase. It also keeps
  // the indexes in the loops below inside the table, which is why these are ASSERTs and not
  // EXPECTs.
  ASSERT_EQ(s.conditionStart, 4);  // the four block words come first
  ASSERT_LT(s.conditionStart, s.assignmentStart);
  ASSERT_LT(s.assignmentStart, s.instructionStart);
  ASSERT_LT(s.instructionStart, s.functionStart);
  ASSERT_LT(s.functionStart, n);
  const char* blockWords[] = {"$IF", "$THEN", "$ELSE", "$ENDIF"};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.phrases[static_cast<std::size_t>(i)].keyword, blockWords[i]);

  struct Section {
    int first, last;
    format::KeywordRange rows;
  };
  // Each range is half open: last is the first index of the next section, and the functions run to
  // the end of the table.
  const Section sections[] = {{s.conditionStart, s.assignmentStart, format::kOperatorRows},
                              {s.assignmentStart, s.instructionStart, format::kAssignmentRows},
                              {s.instructionStart, s.functionStart, format::kStatementRows},
                              {s.functionStart, n, format::kOperandRows}};
  for (const Section& sec : sections) {
    for (int i = sec.first; i < sec.last; ++i) {
      const TPgmInst& e = s.phrases[static_cast<std::size_t>(i)];
      SCOPED_TRACE(e.keyword + ";" + e.word1.value_or(""));
      EXPECT_GE(format::findKeyword(e.keyword, sec.rows), 0);
      EXPECT_TRUE(e.word1.has_value());
    }
  }
  // The time phrases are the switching verbs, each between blanks.
  EXPECT_EQ(s.timePhrases, (std::vector<std::string>{" EINSCHALTEN ", " AUSSCHALTEN ", " UMSCHALTEN "}));
}

TEST(ShippedLanguageFiles, WordPairsReplaceWholeWordsAndEnd) {
  LangProject p(Language::German);
  ASSERT_FALSE(p.state.wordPairs.empty());
  for (const TPhrase& pair : p.state.wordPairs) {
    SCOPED_TRACE("[" + pair.replacement + "] for [" + pair.replaced + "]");
    // Two blanks and at least one character between them; front and back may then be read below.
    ASSERT_GE(pair.replaced.size(), 3u);
    EXPECT_EQ(pair.replaced.front(), ' ');
    EXPECT_EQ(pair.replaced.back(), ' ');
    EXPECT_EQ(pair.replacement.front(), ' ');
    EXPECT_EQ(pair.replacement.back(), ' ');
    // A replacement that held its own search text would match again after every pass: " A "
    // replaced by " A B " never runs out of matches.
    EXPECT_EQ(pair.replacement.find(pair.replaced), std::string::npos);
    for (const TPhrase& other : p.state.wordPairs) {
      // A later pair never sees the text of an earlier one cut up.
      if (&other != &pair) EXPECT_EQ(other.replacement.find(pair.replaced), std::string::npos);
    }
  }
}

TEST(ShippedLanguageFiles, ValueKeysAreLinesTheEngineUses) {
  LangProject p(Language::German);
  std::set<std::string> keys, aliases;
  for (const std::string& line : p.state.valueKeys) {
    SCOPED_TRACE(line);
    ASSERT_GE(line.size(), 4u);  // shorter lines are not read
    // A line is a type letter, a key and an alias that may be empty. In "F;LEVEL;" the semicolons
    // are at 1 and 7, so the key is the 5 characters from position 2 and the alias is empty.
    const std::size_t a = line.find(';');
    const std::size_t b = line.find(';', a + 1);
    ASSERT_EQ(a, 1u);
    // Must hold before the cuts below, which compute their start and length from b.
    ASSERT_NE(b, std::string::npos);
    EXPECT_NE(std::string("BFIS").find(line[0]), std::string::npos);
    const std::string key = line.substr(2, b - 2);
    const std::string alias = line.substr(b + 1);
    EXPECT_FALSE(key.empty());
    EXPECT_EQ(alias.find(';'), std::string::npos);
    for (char c : key + alias) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') << c;
    EXPECT_TRUE(keys.insert(key).second) << "key twice";
    // Many lines may go without an alias, so only aliases with text have to be unique.
    if (!alias.empty()) EXPECT_TRUE(aliases.insert(alias).second) << "alias twice";
  }
  // Runs after the loop because a key that clashes with an alias may stand on a later line.
  for (const std::string& alias : aliases) EXPECT_EQ(keys.count(alias), 0u) << alias;
  for (const char* needed : {"STATE", "LEVEL", "SET_TEMPERATURE", "MANU_MODE", "DISPLAYSTATE1", "SUBMIT"}) {
    EXPECT_EQ(keys.count(needed), 1u) << needed;
  }
}

}  // namespace
}  // namespace compiler::lang::testing

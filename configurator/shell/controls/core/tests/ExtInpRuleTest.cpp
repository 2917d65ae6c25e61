/*
 * Checks ExtInpRule by the text, the cursor and the exact sequence of reactions after a change. A
 * parameterised table runs the character rules mode by mode without a limit, and single tests
 * cover the limit, the error state across successive changes, the capitals of mode 45 and the two
 * rule sets. Except in the last test, each rule is built with an explicit set and so does not
 * depend on the program-wide choice, which that test switches and puts back.
 */
#include "configurator/shell/controls/core/ExtInpRule.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// Order matters in the expected lists: a repair gives the beep and then its notice, a cut gives
// its notice and then the beep.
const Reaction kBeep = Reaction::beep(BeepKind::Error);
const Reaction kOne = Reaction::notice(kNoticeRepaired);
const Reaction kCut = Reaction::notice(kNoticeCut);
const Reaction kZero = Reaction::notice(kNoticeCleared);

// Each repair removes one character, so notices equals the number of characters that typed loses
// on the way to left.
struct Case {
  int mode;
  const char* typed;  // UTF-8
  const char* left;
  int notices;  // notices 1, each with its beep
};

class ModeTable : public ::testing::TestWithParam<Case> {};

TEST_P(ModeTable, RepairsAsTheModeSays) {
  const Case& c = GetParam();
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(c.mode, 0);
  EditResult r = rule.change(u16(c.typed), 0);
  EXPECT_EQ(utf8(r.text), c.left);
  std::vector<Reaction> expected;
  // The whole cascade arrives in one result: "1-2b" in mode 10 gives beep and notice three times,
  // with no clearing notice between them although the error state is already set.
  for (int i = 0; i < c.notices; ++i) {
    expected.push_back(kBeep);
    expected.push_back(kOne);
  }
  EXPECT_EQ(r.reactions, expected);
  EXPECT_EQ(rule.aktError(), c.notices > 0);
  bool valid = false;
  // A fresh rule keeps the error state left by change out of the second check, which must call the
  // text valid exactly when no repair was expected.
  ExtInpRule check(EditRuleSet::Configurator);
  check.init(c.mode, 0);
  check.checkInp(u16(c.typed), 0, valid);
  EXPECT_EQ(valid, c.notices == 0);
}

// Modes 0, 8, 14, 44, 46 and -3 have no rule and keep everything. Several rows turn on the first
// character being judged more strictly than the rest: mode 7 drops "ß" at the start of "ßa" but
// keeps it inside " Äb_ß1". In "1-2b" under mode 10 the "1" goes, then the "-" that now stands
// first, then the "2" for the same reason, which leaves "b".
INSTANTIATE_TEST_SUITE_P(
    Modes, ModeTable,
    ::testing::Values(Case{0, "1-.€ x", "1-.€ x", 0}, Case{8, "#+", "#+", 0}, Case{14, "1_#", "1_#", 0},
                      Case{44, "-", "-", 0}, Case{46, "-", "-", 0}, Case{-3, "-", "-", 0},
                      Case{1, "Ab 9", "Ab 9", 0}, Case{1, "9Ab", "Ab", 1}, Case{1, "_a", "a", 1},
                      Case{1, "Aä", "A", 1}, Case{2, "Straße9", "Straße9", 0}, Case{2, "1Öl", "Öl", 1},
                      Case{2, "a b", "ab", 1}, Case{3, "ab12", "ab12", 0}, Case{3, "ä", "", 1},
                      Case{3, "7x", "x", 1}, Case{4, "Ab_1 é~", "Ab_1 é~", 0}, Case{4, "a€b", "ab", 1},
                      Case{4, "a-b", "ab", 1}, Case{4, "_ab", "ab", 1}, Case{4, "Ä", "", 1},
                      Case{5, "a-b C", "a-b C", 0}, Case{5, "a^", "a", 1}, Case{6, "-12", "-12", 0},
                      Case{6, "1a2", "12", 1}, Case{7, " Äb_ß1", " Äb_ß1", 0}, Case{7, "1a", "a", 1},
                      Case{7, "ßa", "a", 1}, Case{9, "-1,5.3", "-1,5.3", 0}, Case{9, "1e5", "15", 1},
                      Case{10, "ab_1", "ab_1", 0}, Case{10, "1abc", "abc", 1}, Case{10, "1-2b", "b", 3},
                      Case{11, "09afAF", "09afAF", 0}, Case{11, "0xg1", "01", 2},
                      Case{12, "Ölpumpe_2", "Ölpumpe_2", 0}, Case{12, "1Licht", "Licht", 1},
                      Case{12, "aß b", "ab", 2}, Case{13, "Ab1", "Ab1", 0}, Case{13, "a_b", "ab", 1},
                      Case{45, "AB:12", "AB:12", 0}, Case{45, "a-b", "AB", 1}),
    [](const ::testing::TestParamInfo<Case>& info) {
      // Test names may hold only letters, digits and underscores, so a minus sign is spelt out,
      // and the index keeps names unique where a mode repeats: mode -3 at index 5 becomes
      // "ModeMinus3_5".
      int mode = info.param.mode;
      return (mode < 0 ? "ModeMinus" + std::to_string(-mode) : "Mode" + std::to_string(mode)) + "_" +
             std::to_string(info.index);
    });

TEST(ExtInpRule, RemovalPutsTheCursorWhereTheCharacterStood) {
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(10, 32);
  EditResult r = rule.change(u"ab-c", 3);
  EXPECT_EQ(r.text, u"abc");
  EXPECT_EQ(r.cursor, 2);  // before the "c"
  // The error of the first change is still pending here, which would put a clearing notice before
  // the repair's reactions; only text and cursor are compared.
  r = rule.change(u"1abc", 1);
  EXPECT_EQ(r.text, u"abc");
  EXPECT_EQ(r.cursor, 0);
}

TEST(ExtInpRule, CutToTheLimitGivesOneNoticeTwoAndTheNextChangeZero) {
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(10, 32);
  // 26 small letters and 14 capitals make 40, which is 8 over the limit. All are allowed in mode
  // 10, so the reactions come from the cut alone.
  const std::u16string forty = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMN";
  EditResult r = rule.change(forty, 40);
  EXPECT_EQ(r.text, forty.substr(0, 32));
  EXPECT_EQ(r.cursor, 32);
  EXPECT_EQ(r.reactions, (std::vector<Reaction>{kCut, kBeep}));
  EXPECT_TRUE(rule.aktError());
  // With 31 characters nothing is cut or repaired, so the pending error is cleared once.
  r = rule.change(forty.substr(0, 31), 31);
  EXPECT_EQ(r.reactions, std::vector<Reaction>{kZero});
  EXPECT_FALSE(rule.aktError());
}

TEST(ExtInpRule, CutTextStillLosesItsInvalidCharacters) {
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(10, 4);
  // The limit is applied before the character rule: "a-bcdef" is cut to "a-bc" and then repaired
  // to "abc". The other order would leave "abcd".
  EditResult r = rule.change(u"a-bcdef", 7);
  EXPECT_EQ(r.text, u"abc");
  EXPECT_EQ(r.reactions, (std::vector<Reaction>{kCut, kBeep, kBeep, kOne}));
  EXPECT_TRUE(rule.aktError());
}

TEST(ExtInpRule, PendingErrorIsLeftOnceEvenWhenTheNextChangeIsCut) {
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(10, 3);
  rule.change(u"a-", 2);
  ASSERT_TRUE(rule.aktError());
  // The old error is cleared before the cut reports its own, and the cut sets the state again, so
  // aktError is true both before and after this change.
  EditResult r = rule.change(u"abcd", 4);
  EXPECT_EQ(r.text, u"abc");
  EXPECT_EQ(r.reactions, (std::vector<Reaction>{kZero, kCut, kBeep}));
  EXPECT_TRUE(rule.aktError());
  // A repair after a pending error: the 0 first, then the new notice.
  rule.init(10, 0);
  r = rule.change(u"a-", 2);
  EXPECT_EQ(r.reactions, (std::vector<Reaction>{kZero, kBeep, kOne}));
}

TEST(ExtInpRule, EmptyTextAndUnlimitedLength) {
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(10, 0);
  EXPECT_TRUE(rule.change(u"", 0).reactions.empty());
  std::u16string longText(300, u'a');
  EXPECT_EQ(rule.change(longText, 0).text, longText);
  rule.init(10, -1);
  EXPECT_EQ(rule.change(longText, 0).text, longText);
}

TEST(ExtInpRule, ModeFortyFiveTurnsCapitalsAndKeepsTheCursor) {
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(45, 0);
  EditResult r = rule.change(u"ab:12", 2);
  EXPECT_EQ(r.text, u"AB:12");
  EXPECT_EQ(r.cursor, 2);
  EXPECT_TRUE(r.reactions.empty());
  bool valid = false;
  // Turning letters into capitals does not count as a repair, so the text is valid although it
  // changes.
  rule.checkInp(u"ab:12", 0, valid);
  EXPECT_TRUE(valid);
  // "é" is no ASCII letter: not turned, and removed as no letter of the rule.
  EXPECT_EQ(rule.change(u"aé", 2).text, u"A");
}

TEST(ExtInpRule, ClientRulesHaveNoRuleForModesThirteenAndFortyFive) {
  for (int mode : {13, 45}) {
    ExtInpRule rule(EditRuleSet::Client);
    rule.init(mode, 5);
    // Five characters meet the limit of 5 exactly, so nothing is cut until a sixth arrives.
    EditResult r = rule.change(u"ab-:_", 0);
    EXPECT_EQ(r.text, u"ab-:_") << mode;
    EXPECT_TRUE(r.reactions.empty());
    bool valid = false;
    rule.checkInp(u"ab-:_", 0, valid);
    EXPECT_TRUE(valid);
    r = rule.change(u"ab-:_x", 6);  // the limit holds in every mode
    EXPECT_EQ(r.text, u"ab-:_");
    EXPECT_EQ(r.reactions, (std::vector<Reaction>{kCut, kBeep}));
  }
  // Mode 12 keeps its character rule under the client's set and drops the leading digit as it does
  // in the table.
  ExtInpRule client(EditRuleSet::Client);
  client.init(12, 0);
  EXPECT_EQ(client.change(u"1Licht", 0).text, u"Licht");
}

TEST(ExtInpRule, InitKeepsTextAndErrorStateAndCheckInpRepairs) {
  ExtInpRule rule(EditRuleSet::Configurator);
  rule.init(0, 0);
  EXPECT_EQ(rule.change(u"a-b", 0).text, u"a-b");
  // A new mode does not look at the text already there; the "-" that mode 0 let through is found
  // only when checkInp is called.
  rule.init(10, 0);
  bool valid = true;
  EditResult r = rule.checkInp(u"a-b", 3, valid);
  EXPECT_FALSE(valid);
  EXPECT_EQ(r.text, u"ab");
  EXPECT_EQ(r.reactions, (std::vector<Reaction>{kBeep, kOne}));
  EXPECT_TRUE(rule.aktError());
  rule.init(3, 0);
  EXPECT_TRUE(rule.aktError());
}

TEST(ExtInpRule, RuleSetIsChosenOncePerProgram) {
  EXPECT_EQ(editRuleSet(), EditRuleSet::Configurator);
  setEditRuleSet(EditRuleSet::Client);
  // The default argument reads the program-wide set at construction, so the rule has to be made
  // after the switch. With no rule for mode 45 in that set, "ab" stays in small letters.
  ExtInpRule rule;
  rule.init(45, 0);
  EXPECT_EQ(rule.change(u"ab", 0).text, u"ab");
  // The choice outlives the test, and the expectation at its start would fail on a repeated run
  // without this reset.
  setEditRuleSet(EditRuleSet::Configurator);
}

}  // namespace
}  // namespace shell

/*
 * Checks the clock field rules in two forms: the free functions clockInpChange and
 * clockInpExitValid, and the class ClockInpERule. The class needs init with a mode before it
 * corrects anything, and it carries an error state from one change to the next, so several tests
 * here depend on the order of their calls.
 */
#include "configurator/shell/controls/core/ClockRules.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// A row for both correction tests. left is null where cursor is -1, so it may be read only after
// cursor has been tested.
struct Correction {
  const char16_t* typed;
  const char16_t* left;
  int cursor;  // -1: nothing changed
};

// The expected cursor is the index of the character corrected last: "35:00:00" becomes "25:00:00"
// and then "23:00:00", hence 1, while "12:30:75" changes only its tens of seconds, at 6.
TEST(ClockInp, CorrectsInTheOrderOfItsTests) {
  const Correction cases[] = {
      {u"35:00:00", u"23:00:00", 1},  // first digit to 2, then second to 3
      {u"7 :  :  ", u"2 :  :  ", 0}, {u"29:00:00", u"23:00:00", 1}, {u"12:61:00", u"12:51:00", 3},
      {u"12:30:47", u"12:30:40", 7}, {u"12:30:75", u"12:30:55", 6}, {u"12:30:03", u"12:30:00", 7},
      {u"12:30:4 ", nullptr, -1},    {u"12:30:45", nullptr, -1},    {u"SX:  :  ", u"S :  :  ", 1},
      {u"SA:  :  ", nullptr, -1},    {u"SU:00:07", u"SU:00:00", 7}, {u"  :  :  ", nullptr, -1},
      {u"19:59:55", nullptr, -1},
  };
  for (const Correction& c : cases) {
    SCOPED_TRACE(utf8(c.typed));
    EditResult r = clockInpChange(c.typed);
    // These rows must leave the loop here, because the comparison with left below would read
    // through a null pointer.
    if (c.cursor < 0) {
      EXPECT_FALSE(r.changed);
      EXPECT_EQ(r.text, c.typed);
      EXPECT_TRUE(r.reactions.empty());
      continue;
    }
    EXPECT_EQ(r.text, c.left);
    EXPECT_EQ(r.cursor, c.cursor);
    EXPECT_EQ(r.selLength, 1);
    EXPECT_EQ(r.reactions, std::vector<Reaction>{Reaction::beep(BeepKind::Default)});
    EXPECT_FALSE(clockInpChange(r.text).changed);  // the change it raises finds nothing more
  }
}

// A blank tens digit passes, as in " 0: 0:00", but a blank units digit fails, as in "1 :00:00". SA
// and SU pass only with the rest unfilled.
TEST(ClockInp, ExitCheck) {
  for (const char16_t* ok : {u"  :  :  ", u"SA:  :  ", u"SU:  :  ", u"23:59:59", u" 0: 0:00"})
    EXPECT_TRUE(clockInpExitValid(ok)) << utf8(ok);
  for (const char16_t* bad : {u"24:00:00", u"12:60:00", u"12:00:60", u"1 :00:00", u"12:  :00", u"SA:00:00"})
    EXPECT_FALSE(clockInpExitValid(bad)) << utf8(bad);
}

TEST(ClockInpE, ClockModeCorrectsAndReportsOncePerRepair) {
  ClockInpERule rule;
  EXPECT_FALSE(rule.change(u"99:99:99").changed);  // nothing before init
  rule.init(3);
  EXPECT_TRUE(rule.sec5() && rule.onlyClock() && !rule.timeVal());
  EditResult r = rule.change(u"12:30:47");
  EXPECT_EQ(r.text, u"12:30:40");
  EXPECT_EQ(r.cursor, 7);
  // Length 8 covers as many characters as the whole text has, where clockInpChange gives 1.
  EXPECT_EQ(r.selLength, 8);
  EXPECT_EQ(r.reactions, std::vector<Reaction>{Reaction::notice(kNoticeRepaired)});  // no beep
  EXPECT_TRUE(rule.aktError());
  // The unfilled last digit is no fault, so this change withdraws the pending notice and resets
  // the error state.
  r = rule.change(u"12:30:4 ");
  EXPECT_EQ(r.reactions, std::vector<Reaction>{Reaction::notice(kNoticeCleared)});
  EXPECT_FALSE(rule.aktError());

  // "SU:99:99" must stay as it is here, whereas clockInpChange corrects the seconds of "SU:00:07".
  const Correction cases[] = {
      {u"7 :  :  ", u"2 :  :  ", 0}, {u"29:  :  ", u"23:  :  ", 1}, {u"12:6 :  ", u"12:5 :  ", 3},
      {u"12:00:8 ", u"12:00:5 ", 6}, {u"SU:99:99", nullptr, -1},    {u"SA:  :  ", nullptr, -1},
      {u"  :  :  ", nullptr, -1},    {u"23:55:55", nullptr, -1},
  };
  for (const Correction& c : cases) {
    SCOPED_TRACE(utf8(c.typed));
    rule.init(3);
    // One rule object serves all rows, so reactions, which can depend on the row before, are not
    // compared.
    r = rule.change(c.typed);
    EXPECT_EQ(r.changed, c.cursor >= 0);
    if (c.cursor >= 0) {
      EXPECT_EQ(r.text, c.left);
      EXPECT_EQ(r.cursor, c.cursor);
    }
  }
}

TEST(ClockInpE, DurationsAreBoundInMinutesAndSecondsOnly) {
  ClockInpERule rule;
  rule.init(4);
  // change leaves 57 seconds standing and only checkInp rejects them: typing and checking use
  // different bounds.
  EXPECT_FALSE(rule.change(u"00:00:57").changed);
  EXPECT_EQ(rule.checkInp(u"00:00:57"), -1);  // above 55, durations too
  EXPECT_EQ(rule.checkInp(u"99:30:00"), 0);
  EXPECT_EQ(rule.checkInp(u"99:30:55"), 0);
  EXPECT_EQ(rule.change(u"99:70:00").text, u"99:50:00");
  EXPECT_EQ(rule.change(u"99:00:03").changed, false);  // no 5-second grid
}

// Result 0 accepts and -1 rejects. "12:00:07" fails in mode 3 but passes in mode 2, which has no
// 5-second grid. Mode 1 lets letters stand for hours and minutes and still tests the seconds, and
// mode 0 accepts letters throughout.
TEST(ClockInpE, CheckInpTable) {
  struct Check {
    int mode;
    const char16_t* text;
    int result;
  };
  const Check cases[] = {
      {3, u"  :  :  ", 0},  {4, u"  :  :  ", 0},  {3, u"SA:  :  ", -1}, {4, u"SU:  :  ", -1},
      {3, u"23:59:55", 0},  {3, u"24:00:00", -1}, {3, u"12:60:00", -1}, {3, u"12:00:56", -1},
      {3, u"12:00:07", -1}, {2, u"12:00:07", 0},  {1, u"xx:yy:07", -1}, {1, u"xx:yy:05", 0},
      {3, u" 9: 5:05", 0},  {3, u"9 :00:00", -1}, {3, u"12:  :00", -1}, {3, u"1a:00:00", -1},
      {0, u"ab:cd:ef", 0},  {4, u"1:2", -1},
  };
  for (const Check& c : cases) {
    ClockInpERule rule;
    rule.init(c.mode);
    EXPECT_EQ(rule.checkInp(c.text), c.result) << c.mode << " " << utf8(c.text);
  }
}

TEST(ClockInpE, ExitWithdrawsAPendingNotice) {
  ClockInpERule rule;
  rule.init(3);
  EXPECT_TRUE(rule.maskEditExit().reactions.empty());
  rule.change(u"35:00:00");
  EXPECT_EQ(rule.maskEditExit().reactions, std::vector<Reaction>{Reaction::notice(kNoticeCleared)});
  // Silence here shows that the exit also reset the error state; otherwise this clean change would
  // bring a second clearing notice.
  EXPECT_TRUE(rule.change(u"12:00:00").reactions.empty());
}

}  // namespace
}  // namespace shell

/*
 * Tests the input rule for FS20, FHT and HMS codes, which works on the bare digits without the
 * mask's separators. init selects the mode, change corrects the text while typing and maskEditExit
 * judges it on leaving the field. The rule remembers a raised report between calls, so the order
 * of calls matters and each case starts with a new rule object.
 */
#include "configurator/hardware/core/ElvInputRule.h"

#include <gtest/gtest.h>

namespace hardware {
namespace {

using shell::Reaction;

// A wrong digit gives the beep and then notice 1; notice 0 takes the report back.
const Reaction kBeep = Reaction::beep(shell::BeepKind::Error);
const Reaction kWrong = Reaction::notice(1), kCleared = Reaction::notice(0);

TEST(ElvInputRule, MasksByMode) {
  EXPECT_EQ(ElvInputRule::maskFor(1), u"9999 9999 - 9999;0;_");
  EXPECT_EQ(ElvInputRule::maskFor(2), u"99999;0;_");
  EXPECT_EQ(ElvInputRule::maskFor(3), u"9999;0;_");
  EXPECT_EQ(ElvInputRule::maskFor(4), u"9999 9999;0;_");
  EXPECT_EQ(ElvInputRule::maskFor(5), u"");
  ElvInputRule r;
  // An unknown mode falls back to None instead of being kept.
  r.init(7);
  EXPECT_EQ(r.mode(), ElvInputRule::None);
}

// FS20 digits run from 1 to 4, so 5 is lowered to 4 and 0 raised to 1. The cursor counts in the
// masked text: the ninth digit of "1234 1234 - 1" stands at index 12. In "1250" the 5 is mended
// and the 0 stays for a later change.
TEST(ElvInputRule, TheFirstWrongDigitIsMendedAndSelectedInTheShownText) {
  struct Case {
    std::u16string in, out;
    int place;
  } cases[] = {
      {u"5", u"4", 0},
      {u"0", u"1", 0},
      {u"1234 ", u"12341", 5},  // a blank counts below "1"; fifth digit after the blank
      {u"12341234", u"12341234", -1},
      {u"123412349", u"123412344", 12},  // the ninth digit after " - "
      {u"1250", u"1240", 2},             // only the first wrong one per change
  };
  for (const Case& c : cases) {
    ElvInputRule r;
    r.init(ElvInputRule::FS20Adr);
    shell::EditResult e = r.change(c.in);
    EXPECT_EQ(e.text, c.out);
    EXPECT_EQ(e.cursor, c.place);
    if (c.place >= 0) {
      EXPECT_EQ(e.selLength, 1);
      EXPECT_EQ(e.reactions, (std::vector<Reaction>{kBeep, kWrong}));
      EXPECT_TRUE(r.aktError());
    } else {
      EXPECT_TRUE(e.reactions.empty());
    }
  }
}

TEST(ElvInputRule, TheNextChangeWithdrawsTheReport) {
  ElvInputRule r;
  r.init(ElvInputRule::FS20Hauscode);
  r.change(u"5");
  EXPECT_EQ(r.change(u"42").reactions, std::vector<Reaction>{kCleared});
  EXPECT_FALSE(r.aktError());
  EXPECT_TRUE(r.change(u"").reactions.empty());  // an empty value does nothing
  ElvInputRule fht;
  fht.init(ElvInputRule::FHTAdr);
  EXPECT_FALSE(fht.change(u"0990").changed);  // FHT and HMS codes keep any digit
}

// An FS20 address must be empty or complete: eleven digits fail, twelve pass. Length is not
// checked in mode 3, where "12" is accepted. Leaving raises the notice without a beep and does not
// set aktError.
TEST(ElvInputRule, TheCheckOnLeaving) {
  struct Case {
    int mode;
    std::u16string value;
    bool error;
  } cases[] = {
      {1, u"12341341144", true},  {1, u"", false},         {1, u"123413411442", false},
      {1, u"123413411440", true},  // a 0 is no FS20 digit
      {4, u"1234134", true},      {4, u"12341341", false}, {3, u"12", false},
  };
  for (const Case& c : cases) {
    ElvInputRule r;
    r.init(c.mode);
    shell::EditResult e = r.maskEditExit(c.value);
    EXPECT_EQ(r.error(), c.error) << c.mode;
    EXPECT_EQ(e.reactions, c.error ? std::vector<Reaction>{kWrong} : std::vector<Reaction>{});
    EXPECT_FALSE(r.aktError());
  }
  ElvInputRule r;
  r.init(1);
  r.change(u"5");
  // The pending report from typing is withdrawn first, then the too short "4" raises its own.
  EXPECT_EQ(r.maskEditExit(u"4").reactions, (std::vector<Reaction>{kCleared, kWrong}));
}

// The hyphen is skipped, whereas a blank between digits counts as wrong.
TEST(ElvInputRule, CheckInp) {
  EXPECT_EQ(ElvInputRule::checkInp(u""), 0);
  EXPECT_EQ(ElvInputRule::checkInp(u"1234-4"), 0);
  EXPECT_EQ(ElvInputRule::checkInp(u"1235"), -1);
  EXPECT_EQ(ElvInputRule::checkInp(u"12 4"), -1);
}

}  // namespace
}  // namespace hardware

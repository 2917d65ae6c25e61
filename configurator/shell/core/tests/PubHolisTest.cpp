/*
 * Checks how the holiday dialog's state is read from and written back to two texts: Feiertage, a
 * run of holiday codes, and FreieTage, a list of single days and ranges. The first tests call the
 * reading and writing functions directly, with well-formed and malformed texts. The fixture then
 * drives a PubHolis object step by step: show() fills it from both texts, createDays(), setFrom(),
 * setTo() and confirmDate() add an entry, and the texts change only with ok(). Messages are
 * collected by a ScriptedPort.
 */
#include "configurator/shell/core/PubHolis.h"

#include <gtest/gtest.h>

#include "platform/testing/ScriptedPort.h"

namespace shell {
namespace {

using platform::DateParts;

DateParts day(int y, int m, int d) {
  return DateParts{y, m, d, 0};
}

TEST(HolidayCodesTest, AllBoxesWriteTheCodesInTableOrderAndNoneWritesNothing) {
  HolidayChecks all;
  all.fill(true);
  EXPECT_EQ(holidaysText(all), "NJ;HDK;RM;KF;OM;M1;HF;PM;FL;J17;MH;RT;AH;DE;BB;HA;W1;W2;SI;");
  EXPECT_EQ(holidaysText(HolidayChecks{}), "");
  EXPECT_EQ(holidaysChecked(holidaysText(all)), all);
}

TEST(HolidayCodesTest, ABoxIsCheckedByItsCodeWithItsSemicolonAnywhere) {
  struct Case {
    const char* text;
    std::vector<const char*> checked;
  } cases[] = {
      {"", {}},          {"SI;NJ;", {"NJ", "SI"}},  // any order
      {"W1", {}},                                   // no closing ";"
      {"J17;", {"J17"}}, {"HDK;", {"HDK"}},
      {"XW1;", {"W1"}},  // found anywhere, as the dialog reads it
  };
  for (const Case& c : cases) {
    const HolidayChecks got = holidaysChecked(c.text);
    std::vector<const char*> names;
    // Collects the codes in table order, whatever their order in the text, so "SI;NJ;" gives NJ
    // before SI.
    for (std::size_t i = 0; i < kHolidayCount; ++i)
      if (got[i]) names.push_back(holidayCodes()[i].code);
    ASSERT_EQ(names.size(), c.checked.size()) << c.text;
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_STREQ(names[i], c.checked[i]) << c.text;
  }
}

TEST(HolidayCodesTest, BoxesStandInTableOrderExceptAllSaintsAndUnityDayAboveReformationDay) {
  std::string shown;
  // Each value is an index into the code table: RT is entry 11 there, counted from 0, but is shown
  // after AH and DE, entries 12 and 13.
  for (std::size_t i : holidayBoxOrder()) shown += std::string(holidayCodes()[i].code) + ' ';
  EXPECT_EQ(shown, "NJ HDK RM KF OM M1 HF PM FL J17 MH AH DE RT BB HA W1 W2 SI ");
}

TEST(FreeDaysTest, ReadingCutsAtSemicolonsSkipsOneCharacterPiecesAndStopsAtAnEmptyOne) {
  using V = std::vector<std::string>;
  struct Case {
    const char* text;
    V entries;
  } cases[] = {
      {"", {}},
      {"2026-12-24;", {"2026-12-24"}},
      {"2026-12-24 -> 2026-12-26;2027-01-02;", {"2026-12-24 -> 2026-12-26", "2027-01-02"}},
      {"2026-12-24;2027-01-02", {"2026-12-24"}},  // a last entry without ";" is not read
      {"x;2026-12-24;", {"2026-12-24"}},
      {"2026-12-24;;2027-01-02;", {"2026-12-24"}},
      {";2026-12-24;", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(readFreeDays(c.text), c.entries) << c.text;
}

TEST(FreeDaysTest, DayTextIsIsoWithLeadingZeros) {
  EXPECT_EQ(dayText(day(2026, 3, 7)), "2026-03-07");
  EXPECT_EQ(dayText(day(999, 12, 31)), "0999-12-31");
}

class PubHolisTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Feiertage = "NJ;W1;";
    // The later date stands first, so a test can tell the sorted entries from the text as handed
    // over.
    h.FreieTage = "2027-05-01;2026-12-24 -> 2026-12-26;";
    h.show(today);
  }
  // Adds one entry through the panel. Without an end, setTo() is not called, and that keeps the
  // entry a single day. A failed assertion leaves only this helper; the calling test runs on.
  void add(DateParts from, const DateParts* to = nullptr) {
    h.createDays();
    h.setFrom(from);
    if (to) h.setTo(*to);
    ASSERT_TRUE(h.confirmDate(port));
  }
  DateParts today = day(2026, 6, 15);
  PubHolis h;
  platform::testing::ScriptedPort port;
};

TEST_F(PubHolisTest, ShowingReadsBothTextsAndSetsTheDatesToToday) {
  EXPECT_EQ(h.entries(), (std::vector<std::string>{"2026-12-24 -> 2026-12-26", "2027-05-01"}));
  EXPECT_TRUE(h.checked[0]);
  // W1 is entry 16 of the code table, counted from 0.
  EXPECT_TRUE(h.checked[16]);
  EXPECT_FALSE(h.panelShown());
  EXPECT_EQ(dayText(h.from()), "2026-06-15");
  EXPECT_EQ(dayText(h.to()), "2026-06-15");
}

TEST_F(PubHolisTest, DaysAndRangesComeBackSortedAndTwiceTheSameDayIsKept) {
  const DateParts end = day(2026, 12, 26);
  add(day(2026, 12, 24), &end);
  add(day(2026, 1, 2));
  add(day(2026, 1, 2));
  h.ok();
  // The December range appears twice because SetUp already holds it; the new one is neither merged
  // nor dropped.
  EXPECT_EQ(h.FreieTage,
            "2026-01-02;2026-01-02;2026-12-24 -> 2026-12-26;2026-12-24 -> 2026-12-26;2027-05-01;");
  EXPECT_EQ(h.Feiertage, "NJ;W1;");
  EXPECT_TRUE(port.shown().empty());
}

TEST_F(PubHolisTest, TheEndFollowsTheStartUntilTheUserChangesIt) {
  h.createDays();
  h.setFrom(day(2026, 8, 1));
  EXPECT_EQ(dayText(h.to()), "2026-08-01");
  EXPECT_FALSE(h.Duration);
  h.setTo(day(2026, 8, 3));
  h.setFrom(day(2026, 8, 2));
  EXPECT_EQ(dayText(h.to()), "2026-08-03");
  // Changed back to the start day it is still a range.
  h.setTo(day(2026, 8, 2));
  ASSERT_TRUE(h.confirmDate(port));
  // The call of setTo() makes it a range, not a difference between the two dates.
  EXPECT_EQ(h.entries().front(), "2026-08-02 -> 2026-08-02");
  // A new entry starts as a single day again.
  add(day(2026, 9, 9));
  EXPECT_EQ(h.entries()[1], "2026-09-09");
}

TEST_F(PubHolisTest, AStartAfterTheEndIsRefusedWithThePanelOpen) {
  h.createDays();
  h.setFrom(day(2026, 12, 27));
  h.setTo(day(2026, 12, 26));
  EXPECT_FALSE(h.confirmDate(port));
  EXPECT_EQ(port.errors(), (std::vector<std::string>{kEndBeforeStart}));
  EXPECT_TRUE(h.panelShown());
  // The refused entry left the two from SetUp alone. The panel is still open, so the dates below
  // are corrected without another createDays().
  EXPECT_EQ(h.entries().size(), 2u);
  // Over a month and year boundary the days count, not the texts.
  h.setFrom(day(2026, 12, 31));
  h.setTo(day(2027, 1, 1));
  EXPECT_TRUE(h.confirmDate(port));
  EXPECT_FALSE(h.panelShown());
}

TEST_F(PubHolisTest, DeletingNeedsASelectionAndCancelKeepsTheTexts) {
  EXPECT_FALSE(h.deleteSelected(port));
  EXPECT_EQ(port.utf8Texts(), (std::vector<std::string>{"Kein Eintrag zum Löschen ausgewählt."}));
  EXPECT_EQ(h.entries().size(), 2u);
  // Positions count in the sorted list: 0 is the 2026 range, although it stands second in
  // FreieTage.
  h.select(0);
  EXPECT_TRUE(h.deleteSelected(port));
  EXPECT_EQ(h.entries(), (std::vector<std::string>{"2027-05-01"}));
  h.checked.fill(false);
  // Without ok() the handed-over texts stay as they were.
  EXPECT_EQ(h.Feiertage, "NJ;W1;");
  EXPECT_EQ(h.FreieTage, "2027-05-01;2026-12-24 -> 2026-12-26;");
  h.ok();
  EXPECT_EQ(h.Feiertage, "");
  EXPECT_EQ(h.FreieTage, "2027-05-01;");
}

}  // namespace
}  // namespace shell

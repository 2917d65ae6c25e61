/*
 * Runs the engine's clock on a fake time source whose UTC time and offsets are set by hand, so
 * expected dates and ticks can be worked out in advance. The clock follows later changes of the
 * source's time, but keeps the offset it last read until told to renew it. Weekdays are single
 * bits, from 64 for Sunday down to 1 for Saturday, and a holiday or free day counts as a Sunday.
 */
#include <gtest/gtest.h>

#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueText.h"
#include "platform/tests/FakeTimeSource.h"

using namespace engine;
using platform::testing::FakeTimeSource;
using platform::testing::utcOf;

namespace {

constexpr int kHour = 3600;

TEST(EngineClockTest, SignedOffsetGivesTheLocalDate) {
  struct Case {
    std::int64_t utc;
    int standardOffset;
    bool euSummer;
    std::int64_t offset;
    const char* today;
    int weekdayBit;
  };
  // 03:00 UTC on July 1 at minus five hours is 22:00 on June 30, a Wednesday, bit 8. 23:30 on
  // January 1 at plus one hour is 00:30 on January 2, a Saturday, bit 1.
  const Case cases[] = {
      // West of UTC: late evening of the previous day.
      {utcOf(2021, 7, 1, 3), -5 * kHour, false, -5 * kHour, "2021-06-30", 8},
      {utcOf(2021, 1, 1, 23, 30), kHour, false, kHour, "2021-01-02", 1},
      {utcOf(2021, 7, 1, 12), kHour, true, 2 * kHour, "2021-07-01", 4},
      {utcOf(2021, 7, 1, 12), 14 * kHour, false, 14 * kHour, "2021-07-02", 2},
      {utcOf(2021, 7, 1, 12), 0, false, 0, "2021-07-01", 4},
  };
  for (const auto& c : cases) {
    FakeTimeSource src(c.utc, c.standardOffset, c.euSummer);
    EngineClock clock(src);
    clock.initLocalTimeOffset();
    EXPECT_EQ(clock.localOffset(), c.offset) << c.today;
    EXPECT_EQ(clock.localNow(), c.utc + c.offset);
    EXPECT_EQ(clock.setTodayDate(), c.today);
    EXPECT_EQ(clock.todayDateText(), c.today);
    EXPECT_EQ(clock.currentWeekdayBit(), c.weekdayBit) << c.today;
    EXPECT_EQ(formatDateText(clock.localDayStart()), formatDateText(clock.localNow()));
    EXPECT_EQ(clock.localSecondsOfDay(), clock.localNow() - clock.localDayStart());
  }
}

TEST(EngineClockTest, SummerTimeRuleOnTheLocalDate) {
  struct Case {
    std::int64_t local;
    bool summer;
  };
  // The last Sunday of a month with 31 days falls on the 25th to the 31st, so the day number alone
  // does not decide: October 25, 2022 is a Tuesday before the switch on the 30th and still summer.
  const Case cases[] = {
      {utcOf(2021, 3, 28, 1, 59, 59), false},  // last Sunday of March
      {utcOf(2021, 3, 28, 2, 0, 0), true},
      {utcOf(2021, 3, 27, 23), false},
      {utcOf(2021, 3, 29, 0), true},
      {utcOf(2021, 3, 21, 12), false},  // a Sunday before the 25th
      {utcOf(2021, 4, 15), true},
      {utcOf(2021, 9, 30, 23, 59, 59), true},
      {utcOf(2021, 10, 1), true},
      {utcOf(2021, 10, 30, 23), true},
      {utcOf(2021, 10, 31, 2, 59, 59), true},  // last Sunday of October
      {utcOf(2021, 10, 31, 3, 0, 0), false},
      {utcOf(2021, 11, 1), false},
      {utcOf(2021, 1, 15), false},
      {utcOf(2020, 3, 29, 1), false},
      {utcOf(2020, 3, 29, 3), true},
      {utcOf(2022, 10, 25, 12), true},  // switch on the 30th
      {utcOf(2022, 10, 31, 12), false},
  };
  for (const auto& c : cases) {
    FakeTimeSource src(c.local);
    EngineClock clock(src);
    clock.updateSummerTimeFlag();
    EXPECT_EQ(clock.summerTime(), c.summer) << formatTimestamp(c.local, ' ');
  }
}

TEST(EngineClockTest, OffsetRenewedAtTheSwitchHours) {
  FakeTimeSource src(utcOf(2021, 3, 28, 0, 59, 59), kHour, true);
  EngineClock clock(src);
  clock.initLocalTimeOffset();
  clock.updateSummerTimeFlag();
  EXPECT_EQ(clock.localOffset(), kHour);
  EXPECT_FALSE(clock.summerTime());
  EXPECT_EQ(formatTimestamp(clock.localNow(), '/'), "28.03.2021/01:59:59");

  src.advance(1);  // the system has switched; the engine at its next full hour
  // The offset of one hour read before is still in use here, though the source has moved on to two
  // hours.
  EXPECT_EQ(formatTimestamp(clock.localNow(), '/'), "28.03.2021/02:00:00");
  EXPECT_TRUE(clock.renewAtSwitchHour());
  EXPECT_EQ(clock.localOffset(), 2 * kHour);
  EXPECT_TRUE(clock.summerTime());
  EXPECT_EQ(formatTimestamp(clock.localNow(), '/'), "28.03.2021/03:00:00");

  src.setUtc(utcOf(2021, 10, 31, 0, 59, 59));
  EXPECT_EQ(formatTimestamp(clock.localNow(), '/'), "31.10.2021/02:59:59");
  src.advance(1);
  // By the kept offset it is 03:00, by the new one 02:00. The summer flag stays true below, so it
  // has to be judged after the offset is renewed.
  EXPECT_TRUE(clock.renewAtSwitchHour());
  EXPECT_EQ(clock.localOffset(), kHour);
  EXPECT_EQ(formatTimestamp(clock.localNow(), '/'), "31.10.2021/02:00:00");
  EXPECT_TRUE(clock.summerTime());  // the rule keeps summer until 2:59
  src.advance(kHour);
  // True although the offset stays at one hour; here just the flag falls.
  EXPECT_TRUE(clock.renewAtSwitchHour());
  EXPECT_FALSE(clock.summerTime());
  EXPECT_EQ(clock.localOffset(), kHour);

  // Any other full hour changes nothing.
  src.setUtc(utcOf(2021, 7, 4, 1));
  EXPECT_FALSE(clock.renewAtSwitchHour());
  EXPECT_EQ(clock.localOffset(), kHour);
}

TEST(EngineClockTest, TickCatchesUpAfterAStall) {
  FakeTimeSource src(utcOf(2021, 5, 5, 10, 0, 2));
  EngineClock clock(src);
  clock.initTick();
  // 10:00:02 is second 36002, rounded down to a multiple of 5.
  EXPECT_EQ(clock.tick().tickTime, 36000);
  EXPECT_EQ(clock.tick().lastTickTime, 36000);

  auto at = [&](std::int64_t secondOfDay) {
    src.setUtc(utcOf(2021, 5, 5) + secondOfDay);
    clock.advanceTimerTick();
    return clock.tick().tickTime;
  };
  EXPECT_EQ(at(36003), 36000);  // not a multiple of 5
  EXPECT_EQ(at(36005), 36005);
  // A stall of 20 seconds: 5, 5, then a jump to the present.
  EXPECT_EQ(at(36025), 36010);
  // No multiple of 5, so the tick stands still and no catch-up step is used up: the next call
  // still goes to 36015.
  EXPECT_EQ(at(36026), 36010);
  EXPECT_EQ(at(36030), 36015);
  EXPECT_EQ(at(36035), 36035);
  EXPECT_EQ(at(36040), 36040);
  EXPECT_EQ(clock.tick().lastTickTime, 36040);

  // Midnight: from the last tick of the day to 0.
  src.setUtc(utcOf(2021, 5, 5, 23, 59, 55));
  // Starts the tick afresh at 86395; without this it would still stand at 36040.
  clock.initTick();
  EXPECT_EQ(at(86400), 0);
}

TEST(EngineClockTest, TodayWithHolidaysAndFreeDays) {
  struct Case {
    std::int64_t utc;
    const char* holidays;
    const char* freeDays;
    int bit;
  };
  // The end of a free range is included: July 15 gives 64, July 16 is a plain Friday again, 2.
  const Case cases[] = {
      {utcOf(2021, 12, 25, 10), "", "", 1},
      {utcOf(2021, 12, 25, 10), "2021-12-25;2021-01-01;", "", 64},
      {utcOf(2021, 7, 15, 10), "", "2021-07-01 -> 2021-07-15;", 64},
      {utcOf(2021, 7, 16, 10), "", "2021-07-01 -> 2021-07-15;", 2},
      {utcOf(2021, 7, 5, 10), "", "2021-07-05;", 64},
  };
  for (const auto& c : cases) {
    FakeTimeSource src(c.utc);
    EngineClock clock(src);
    clock.initLocalTimeOffset();
    clock.takeToday(c.holidays, c.freeDays);
    EXPECT_EQ(clock.todayWeekdayBit(), c.bit) << clock.todayDateText();
  }
}

TEST(EngineClockTest, HolidayCalendarOfTheLocalYear) {
  FakeTimeSource src(utcOf(2021, 12, 31, 23, 30), kHour);
  EngineClock clock(src);
  // 23:30 UTC plus one hour is already January 1, so the local year is one ahead of the UTC year.
  EXPECT_EQ(clock.currentYear(), 2022);
  EXPECT_EQ(clock.buildHolidayCalendar().substr(0, 17), ";NJ=2022-01-01;HD");
}

TEST(EngineClockTest, SmallHelpers) {
  EXPECT_EQ(EngineClock::weekdayBitOf(0), 64);
  EXPECT_EQ(EngineClock::weekdayBitOf(1), 32);
  EXPECT_EQ(EngineClock::weekdayBitOf(6), 1);
  EXPECT_EQ(EngineClock::timeOfDaySeconds(7, 5, 0), 25500);

  FakeTimeSource src(0);
  // Milliseconds count from the clock's construction, so the source has to stand at 5000 before
  // it; 5250 then reads as 250.
  src.setMs(5000);
  EngineClock clock(src);
  src.setMs(5250);
  EXPECT_EQ(clock.nowMs(), 250);
  EXPECT_EQ(clock.elapsedMs(100), 150);
  EXPECT_EQ(clock.elapsedMs(400), 0);  // a start ahead of the clock
}

}  // namespace

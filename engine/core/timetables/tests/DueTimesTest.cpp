// When entries fall due: on the 5-second tick, in the presence-simulation
// window, and the switching time that fell due last.
#include <gtest/gtest.h>

#include "engine/core/PlatformPieces.h"
#include "engine/core/timetables/DueTimes.h"

namespace engine::timetables {
namespace {

// Seconds since midnight: 07:00:03 is 7 * 3600 + 3 = 25203.
constexpr std::int64_t hms(int h, int m, int s = 0) {
  return h * 3600 + m * 60 + s;
}

// Sunrise 05:10, sunset 21:30, counting how often each is computed.
struct FixedSun {
  int computed = 0;
  // The returned object calls back through this, so the FixedSun must outlive it; the tests
  // therefore declare sun before day.
  DaySunTimes times() {
    return DaySunTimes([this](int kind) {
      ++computed;
      return kind == kSunriseKind ? hms(5, 10) : hms(21, 30);
    });
  }
};

TEST(DueTimes, EntriesMatchOnlyTheirTickAndSunTimesAreComputedOnlyForThem) {
  struct Case {
    std::int32_t time;
    std::int64_t tick;
    bool due;
  };
  // Times are not rounded to the tick: 07:00:03 is due neither at 07:00:00 nor at 07:00:05. The
  // code 90003 does not count as sunset here, unlike 90009 in the search for the last due time
  // below.
  const Case cases[] = {
      {hms(7, 0), hms(7, 0), true},        {hms(7, 0, 3), hms(7, 0), false},
      {hms(7, 0, 3), hms(7, 0, 5), false}, {kTimeSunrise, hms(5, 10), true},
      {kTimeSunrise, hms(21, 30), false},  {kTimeSunset, hms(21, 30), true},
      {90003, hms(21, 30), false},         {0, 0, true},
  };
  for (const Case& c : cases) {
    FixedSun sun;
    DaySunTimes day = sun.times();
    EXPECT_EQ(dueAtTick(c.time, c.tick, day), c.due) << c.time << " at " << c.tick;
    // A sun entry costs one computation whether or not it is due, any other entry none. Each case
    // has its own FixedSun, so the count starts at 0.
    EXPECT_EQ(sun.computed, c.time == kTimeSunrise || c.time == kTimeSunset ? 1 : 0) << c.time;
  }
  FixedSun sun;
  DaySunTimes day = sun.times();
  // Three questions to the same day must share one computed sunset.
  for (int i = 0; i < 3; ++i) dueAtTick(kTimeSunset, 0, day);
  EXPECT_EQ(sun.computed, 1);
}

// The bits run from Sunday, 64, and Monday, 32, down to Saturday, 1. So 62 = 32 + 16 + 8 + 4 + 2
// is the working week and 65 = 64 + 1 the weekend.
TEST(DueTimes, WeekdayMasks) {
  EXPECT_TRUE(onDay(127, 64));
  EXPECT_TRUE(onDay(62, 32));  // Monday to Friday on a Monday
  EXPECT_FALSE(onDay(62, 64));
  EXPECT_FALSE(onDay(62, 1));
  EXPECT_TRUE(onDay(65, 1));
  EXPECT_FALSE(onDay(0, 64));
}

// Runs the entry over the ticks from..to; the ticks at which it switched.
std::vector<std::int64_t> presenceRun(PsiEntry e, std::int64_t from, std::int64_t to,
                                      std::function<std::int64_t(std::int64_t, std::int64_t)> random) {
  // The entry is a copy, so the state that stepping leaves in it ends with the run.
  FixedSun sun;
  DaySunTimes day = sun.times();
  std::vector<std::int64_t> switched;
  for (std::int64_t t = from; t <= to; t += 5)
    if (stepPresence(e, t, day, random)) switched.push_back(t);
  return switched;
}

TEST(DueTimes, PresenceSimulationSwitchesOnceInsideItsWindow) {
  // These stand in for the random source and answer with the lower bound, the upper bound or a
  // point between, which makes the chosen moment predictable.
  const auto low = [](std::int64_t a, std::int64_t) { return a; };
  const auto high = [](std::int64_t, std::int64_t b) { return b; };
  const auto mid = [](std::int64_t a, std::int64_t b) { return (a + b) / 2 + 2; };
  struct Case {
    const char* what;
    std::int32_t from, to;
    std::function<std::int64_t(std::int64_t, std::int64_t)> random;
    std::vector<std::int64_t> expected;
  };
  // A window whose end is not after its start never switches. With no end, even the upper bound
  // gives 18:00:05.
  const Case cases[] = {
      {"empty window", hms(18, 0), hms(18, 0), low, {}},
      {"inverted window", hms(18, 5), hms(18, 0), high, {}},
      {"earliest is 9 s on, down to 5", hms(18, 0), hms(18, 5), low, {hms(18, 0, 5)}},
      {"latest is the end", hms(18, 0), hms(18, 5), high, {hms(18, 5)}},
      {"inside, down to 5", hms(18, 0), hms(18, 5), mid, {hms(18, 2, 30)}},
      {"no end", hms(18, 0), -1, high, {hms(18, 0, 5)}},
      {"from sunset", kTimeSunset, hms(23, 0), low, {hms(21, 30, 5)}},
  };
  for (const Case& c : cases) {
    PsiEntry e;
    e.mask = 127;
    e.from = c.from;
    e.to = c.to;
    // The run reaches beyond every window and the whole list is compared, so a second switch or
    // one outside the window fails too.
    EXPECT_EQ(presenceRun(e, hms(17, 0), hms(23, 30), c.random), c.expected) << c.what;
  }
}

TEST(DueTimes, PresenceMomentIsForgottenOncePassedAndTakenAgainNextDay) {
  PsiEntry e;
  e.mask = 127;
  e.from = hms(18, 0);
  e.to = hms(18, 5);
  FixedSun sun;
  DaySunTimes day = sun.times();
  const auto low = [](std::int64_t a, std::int64_t) { return a; };
  // The step at the window's start only picks the moment, 18:00:05, and does not switch yet.
  EXPECT_FALSE(stepPresence(e, hms(18, 0), day, low));
  EXPECT_EQ(e.nextTime, hms(18, 0, 5));
  EXPECT_TRUE(stepPresence(e, hms(18, 0, 5), day, low));
  // While done is set, another step at the same tick must not switch again.
  EXPECT_EQ(e.done, 1);
  EXPECT_FALSE(stepPresence(e, hms(18, 0, 5), day, low));  // the same tick seen twice
  EXPECT_FALSE(stepPresence(e, hms(18, 0, 10), day, low));
  // The first tick past the moment puts both fields back to 0. The steps after it reuse the entry
  // with the same clock times to play the next day.
  EXPECT_EQ(e.nextTime, 0);
  EXPECT_EQ(e.done, 0);
  EXPECT_FALSE(stepPresence(e, hms(18, 0), day, low));
  EXPECT_TRUE(stepPresence(e, hms(18, 0, 5), day, low));
}

TimeTableEntry entry(std::uint8_t mask, std::int32_t time, std::int64_t value, std::int32_t duration = 0) {
  return TimeTableEntry{mask, time, duration, ValueRecord::list(static_cast<std::int32_t>(value))};
}

TEST(DueTimes, LastDueSwitchingTimeLooksBackUpToSixDays) {
  // Monday 17 June 2024 (local seconds read as UTC).
  const std::int64_t monday = daysFromCivil(2024, 6, 17) * 86400;
  const std::int64_t friday = monday - 3 * 86400;
  // The shift runs from 0 to 6 minutes with the day number modulo 7, so a sunset taken from a
  // neighbouring day misses the expected time by one minute, or by six where the cycle wraps.
  const auto sun = [](int kind, std::int64_t day) {
    // A sun that moves a minute a day, so that the day's own time is taken.
    const std::int64_t shift = (day / 86400) % 7 * 60;
    return (kind == kSunriseKind ? hms(5, 0) : hms(21, 0)) + shift;
  };
  const std::vector<TimeTableEntry> workdays = {entry(62, hms(7, 0), 1), entry(62, hms(22, 0), 0)};
  struct Case {
    const char* what;
    std::vector<TimeTableEntry> entries;
    std::int64_t now;
    // Index of the expected entry in entries, or -1 with a due time of 0 when nothing was due.
    std::int32_t entry;
    std::int64_t due;
  };
  const std::int64_t mondaySet = monday + sun(kSunsetKind, monday);
  // Only times before now count: at exactly 07:00 on Monday the search passes over the weekend,
  // which mask 62 leaves out, to Friday 22:00. When two entries share a due time the lower index
  // wins, as with masks 127 and 32 at 08:00 on Monday.
  const Case cases[] = {
      {"today's 07:00", workdays, monday + hms(10, 0), 0, monday + hms(7, 0)},
      {"Friday's 22:00", workdays, monday + hms(6, 0), 1, friday + hms(22, 0)},
      {"not at the moment itself", workdays, monday + hms(7, 0), 1, friday + hms(22, 0)},
      {"Sunday only, a week ago at most",
       {entry(64, hms(12, 0), 1)},
       monday + hms(1, 0),
       0,
       monday - 86400 + hms(12, 0)},
      {"nothing on no day", {entry(0, hms(7, 0), 1)}, monday + hms(10, 0), -1, 0},
      {"first of equal due times",
       {entry(127, hms(8, 0), 1), entry(32, hms(8, 0), 2)},
       monday + hms(9, 0),
       0,
       monday + hms(8, 0)},
      {"that day's sunset",
       {entry(127, kTimeSunset, 1), entry(127, hms(20, 0), 0)},
       monday + hms(23, 0),
       0,
       mondaySet},
      {"other codes above 90000 are sunset", {entry(127, 90009, 1)}, monday + hms(23, 0), 0, mondaySet},
  };
  for (const Case& c : cases) {
    const LastDue last = lastDueSwitchingTime(c.entries, c.now, monday, sun);
    EXPECT_EQ(last.entry, c.entry) << c.what;
    // The index alone would not show a wrong day, since the same entry falls due on several days.
    EXPECT_EQ(last.due, c.due) << c.what;
  }
}

}  // namespace
}  // namespace engine::timetables

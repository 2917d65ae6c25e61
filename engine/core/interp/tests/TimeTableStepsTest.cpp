// Switching times, macro times and presence simulation in the periodic
// work, on a clock the test drives one second per turn, and $SETTIMETABVAL.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/interp/PeriodicWork.h"
#include "engine/core/interp/RunResults.h"
#include "engine/core/interp/SunTimes.h"
#include "engine/core/interp/TimeTableSteps.h"
#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace engine::interp::testing {
namespace {

// Drives the periodic work second by second through chosen times of day and checks at which second
// each value changes. timedObject() and at() set up objects with switching times, and runUntil()
// moves the clock, runs one step per second and records the changes. The clock must take the day
// with takeToday() before the first step, and it does so again at each full hour. Times are local
// seconds of the day, while a House starts from UTC, two hours behind in these summer dates.
constexpr std::int64_t hms(int h, int m, int s = 0) {
  return h * 3600 + m * 60 + s;
}
std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}
// X := X + 1
std::string countUp(std::int32_t x) {
  return "B0 01 08 " + ref(x) + " A9 1E 01 08 " + ref(x) + " 2B 01 01 01 1F FF";
}

// An object whose switching times are switched on, with the change-time
// variable that device objects have.
std::int32_t timedObject(House& h, const std::string& name, ValueRecord value, double enabled = 1,
                         char kind = 'U') {
  const std::int32_t o = h.addObject(name, std::move(value), kind);
  // This variable is the switch for the object's times: 1 lets them act, 0 holds them back
  // whatever the table says.
  const std::int32_t on =
      h.addVariable(name + ".ZEITTABELLE", ValueRecord::integer(static_cast<std::int32_t>(enabled)), o);
  const std::int32_t ct = h.addVariable(name + ".CT", ValueRecord::dateTime(0), o);
  // The switch is held by index and the change time by pointer.
  h.obj(o).typeValue = on;
  h.obj(o).changeTimeVar = &h.var(ct);
  return o;
}

// The mask selects the days: 32 is Monday, 64 Sunday, 1 Saturday, 62 Monday to Friday, 127 every
// day and 0 none. The time may also be kTimeSunrise or kTimeSunset, and a duration of 0 means the
// value stays.
TimeTableEntry at(std::uint8_t mask, std::int32_t time, ValueRecord value, std::int32_t duration = 0) {
  return TimeTableEntry{mask, time, duration, std::move(value)};
}

// One change of a watched value: the second at which it was seen and the value it changed to.
struct Change {
  std::int64_t second;
  std::int64_t value;
  bool operator==(const Change&) const = default;
};
// Lets a failed comparison print readable times and values.
std::ostream& operator<<(std::ostream& os, const Change& c) {
  return os << "{" << c.second << ", " << c.value << "}";
}

// One turn per second up to the local second of the day `until`; the
// changes of each watched variable's number by second of the day.
std::vector<std::vector<Change>> runUntil(House& h, std::int64_t until,
                                          const std::vector<std::int32_t>& watched) {
  Interpreter& it = h.interp();
  std::vector<std::vector<Change>> changes(watched.size());
  std::vector<std::int64_t> last;
  // The values at the start are taken first, so that they do not count as changes.
  for (std::int32_t v : watched) last.push_back(h.var(v).value.number);
  // The end must lie ahead on the same day; a time already past would be reached after midnight.
  // If it equals the current second, no step runs at all.
  while (h.state.clock.localSecondsOfDay() != until) {
    h.advance(1);
    runPeriodicStep(it);
    for (std::size_t i = 0; i < watched.size(); ++i) {
      // The numeric member alone is compared, and once per turn, so two changes within one step
      // show as one.
      const std::int64_t n = h.var(watched[i]).value.number;
      if (n != last[i]) changes[i].push_back({h.state.clock.localSecondsOfDay(), n});
      last[i] = n;
    }
  }
  return changes;
}

TEST(TimeTableSteps, ADayOfSwitchingAndMacroTimes) {
  House h(utcOf(2024, 6, 17, 3, 0, 0));  // Monday 05:00 local
  const std::int32_t light = timedObject(h, "LICHT", ValueRecord::list(0));
  // Has an entry due at 07:00 like the light, but its switch is 0.
  const std::int32_t idle = timedObject(h, "AUS", ValueRecord::list(0), 0);
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  const std::int32_t y = h.addVariable("Y", ValueRecord::integer(0));
  const std::int32_t timedMacro = timedObject(h, "MORGENS", ValueRecord::integer(0), 1, 'M');
  const std::int32_t macro = h.addObject("SONNE", ValueRecord::integer(0), 'M');
  h.setCode(timedMacro, countUp(x));
  h.setCode(macro, countUp(y));
  h.obj(light).timeTable = {
      at(62, hms(7, 0), ValueRecord::list(1)),
      at(62, hms(7, 0, 3), ValueRecord::list(2)),    // between two ticks: never
      at(127, hms(8, 0), ValueRecord::list(2), 90),  // returns to 1 after 90 s
      at(65, hms(9, 0), ValueRecord::list(0)),       // weekends only
      at(0, hms(10, 0), ValueRecord::list(0)),       // unused
      at(62, kTimeSunset, ValueRecord::list(0)),
  };
  h.obj(idle).timeTable = {at(127, hms(7, 0), ValueRecord::list(1))};
  h.obj(timedMacro).timeTable = {at(32, hms(7, 15), ValueRecord::integer(0))};
  // Of the three entries one can act on this Monday: the second is for Sundays, and the third, at
  // 12:00:01, lies between two five-second ticks.
  h.tables.macroTimeTable = {{macro, 32, kTimeSunrise}, {macro, 64, hms(12, 0)}, {macro, 32, hms(12, 0, 1)}};
  h.state.clock.takeToday("", "");
  Interpreter& it = h.interp();
  const std::int64_t day = h.state.clock.localDayStart();
  const std::int64_t sunrise = sunTimeOfDay(it, kSunrise, day);
  const std::int64_t sunset = sunTimeOfDay(it, kSunset, day);
  // The run lasts from 05:00 to 23:00, so sunrise and sunset must fall inside it or the expected
  // changes could not occur.
  ASSERT_GT(sunrise, hms(5, 0));
  ASSERT_LT(sunset, hms(23, 0));

  // At 08:00 the light goes from 1 to 2 and after 90 seconds back to 1, at 08:01:30. The entry for
  // 09:00 has mask 65 and does not act on a Monday.
  const auto changes = runUntil(h, hms(23, 0), {h.valueIndex(light), h.valueIndex(idle), x, y});
  EXPECT_EQ(changes[0],
            (std::vector<Change>{{hms(7, 0), 1}, {hms(8, 0), 2}, {hms(8, 1, 30), 1}, {sunset, 0}}));
  EXPECT_TRUE(changes[1].empty()) << "switching times switched off";
  // For a macro the switching time starts it, seen here by X counting to 1.
  EXPECT_EQ(changes[2], (std::vector<Change>{{hms(7, 15), 1}}));
  EXPECT_EQ(changes[3], (std::vector<Change>{{sunrise, 1}}));
}

TEST(TimeTableSteps, AFreeDayCountsAsSunday) {
  House h(utcOf(2024, 6, 17, 7, 59, 50));  // Monday 09:59:50
  const std::int32_t light = timedObject(h, "LICHT", ValueRecord::list(0));
  // The Monday entry would give 2 at 10:00 and the Sunday entry 1 five seconds later, so the value
  // shows which day was assumed.
  h.obj(light).timeTable = {at(32, hms(10, 0), ValueRecord::list(2)),
                            at(64, hms(10, 0, 5), ValueRecord::list(1))};
  // Taken again on every full hour.
  h.state.config.freeDays = "2024-06-17;";
  // The list goes in twice: here for the seconds before 10:00, and in the configuration for the
  // hour itself, when the day is taken again just as the Monday entry would be due.
  h.state.clock.takeToday("", h.state.config.freeDays);
  const auto changes = runUntil(h, hms(10, 1), {h.valueIndex(light)});
  EXPECT_EQ(changes[0], (std::vector<Change>{{hms(10, 0, 5), 1}}));
}

// Monday to Friday at 07:00, and Sundays at 07:00 with another value: a
// public holiday counts as Sunday.
TEST(TimeTableSteps, WorkingDaysHolidaysAndSaturdays) {
  struct Case {
    const char* what;
    std::int64_t utc;  // 06:59:50 local
    const char* holidays;
    std::vector<Change> expected;
  };
  const Case cases[] = {
      {"working day", utcOf(2024, 6, 17, 4, 59, 50), "", {{hms(7, 0), 1}}},
      {"holiday on a Monday", utcOf(2024, 6, 17, 4, 59, 50), "J17", {{hms(7, 0), 2}}},
      {"another day's holiday", utcOf(2024, 6, 17, 4, 59, 50), "W1", {{hms(7, 0), 1}}},
      {"Saturday", utcOf(2024, 6, 22, 4, 59, 50), "", {}},
      {"Sunday", utcOf(2024, 6, 23, 4, 59, 50), "", {{hms(7, 0), 2}}},
  };
  for (const Case& c : cases) {
    House h(c.utc);
    const std::int32_t light = timedObject(h, "LICHT", ValueRecord::list(0));
    // Both entries have the same time, so the value tells which mask matched; Saturday is in
    // neither and changes nothing.
    h.obj(light).timeTable = {at(62, hms(7, 0), ValueRecord::list(1)),
                              at(64, hms(7, 0), ValueRecord::list(2))};
    h.state.config.publicHolidays = c.holidays;  // taken again at the full hour
    // Starts without a holiday. It is known from the new take at 07:00 on, so that take must come
    // before the entries are checked in the same step.
    h.state.clock.takeToday("", "");
    EXPECT_EQ(runUntil(h, hms(7, 1), {h.valueIndex(light)})[0], c.expected) << c.what;
  }
}

// Sunset at the default place (10 E, 50 N) on 21 June 2024 is 21:31 local
// summer time; the shift moves it, the latest time holds it.
TEST(TimeTableSteps, SunsetWithShiftAndLimit) {
  struct Case {
    const char* what;
    int shift;
    // Seconds of the day, with 0 for no limit, whereas the shift is in minutes.
    std::int32_t latest;
    std::int64_t fires;
  };
  // 21:31 plus 30 minutes is 22:01, which the limit in the last row holds at 22:00.
  const Case cases[] = {
      {"as computed", 0, 0, hms(21, 31)},
      {"30 minutes later", 30, 0, hms(22, 1)},
      {"20 minutes earlier", -20, 0, hms(21, 11)},
      {"held at the latest time", 30, hms(22, 0), hms(22, 0)},
  };
  for (const Case& c : cases) {
    House h(utcOf(2024, 6, 21, 19, 0, 0));  // Friday 21:00
    const std::int32_t light = timedObject(h, "LICHT", ValueRecord::list(0));
    h.obj(light).timeTable = {at(127, kTimeSunset, ValueRecord::list(1))};
    h.state.config.sunsetCorrection = c.shift;
    h.tables.settings.sunsetLatest = c.latest;
    h.state.clock.takeToday("", "");
    EXPECT_EQ(runUntil(h, hms(22, 30), {h.valueIndex(light)})[0], (std::vector<Change>{{c.fires, 1}}))
        << c.what;
  }
}

// Empty cells of the client's table arrive as -1: an end of -1 switches
// shortly after the start, a random part of -1 adds nothing to the duration.
TEST(TimeTableSteps, PresenceEntriesWithEmptyCells) {
  struct Case {
    const char* what;
    std::int32_t to, duration, randomPart;
    std::vector<Change> expected;
  };
  // Switching on comes one tick after 18:00, and switching off five seconds later than the
  // duration alone: 18:00:05 + 60 + 5 = 18:01:10. In the last row 18:00:05 is the one tick inside
  // the window, so the moment is certain. With a duration of 0 the lamp stays on.
  const Case cases[] = {
      {"no end, no random part", -1, 60, -1, {{hms(18, 0, 5), 1}, {hms(18, 1, 10), 0}}},
      {"no end, no duration", -1, 0, -1, {{hms(18, 0, 5), 1}}},
      {"a window, no random part", hms(18, 0, 9), 30, -1, {{hms(18, 0, 5), 1}, {hms(18, 0, 40), 0}}},
  };
  for (const Case& c : cases) {
    House h(utcOf(2024, 6, 17, 15, 59, 50));  // Monday 17:59:50
    const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::list(0));
    const std::int32_t sw = h.addObject("ANWESENHEIT", ValueRecord::list(1));
    const std::int32_t ct = h.addVariable("LAMPE.CT", ValueRecord::dateTime(0), lamp);
    h.obj(lamp).changeTimeVar = &h.var(ct);
    PsiEntry e;
    e.object = lamp;
    e.mask = 127;
    e.from = hms(18, 0);
    e.to = c.to;
    e.duration = c.duration;
    e.randomPart = c.randomPart;
    e.value = ValueRecord::list(1);
    h.tables.psiTable = {e};
    // The simulation looks at this object's value to see whether it is on.
    h.state.special.psSwitch.store(sw);
    h.state.clock.takeToday("", "");
    EXPECT_EQ(runUntil(h, hms(18, 5), {h.valueIndex(lamp)})[0], c.expected) << c.what;
    // No switch-off is left pending, neither after the lamp went off nor where no duration was
    // given.
    EXPECT_EQ(h.obj(lamp).switchState, 0) << c.what;
  }
}

TEST(TimeTableSteps, PresenceSimulationOnlyWhileItsSwitchIsOn) {
  for (const int on : {1, 0}) {
    House h(utcOf(2024, 6, 17, 15, 59, 50));  // Monday 17:59:50
    const std::int32_t lamp = h.addObject("LAMPE", ValueRecord::list(0));
    const std::int32_t other = h.addObject("STEHLAMPE", ValueRecord::list(0));
    const std::int32_t sw = h.addObject("ANWESENHEIT", ValueRecord::list(on));
    const std::int32_t ct = h.addVariable("LAMPE.CT", ValueRecord::dateTime(0), lamp);
    h.obj(lamp).changeTimeVar = &h.var(ct);
    PsiEntry window;
    window.object = lamp;
    window.mask = 127;
    window.from = hms(18, 0);
    window.to = hms(18, 5);
    window.duration = 60;
    window.value = ValueRecord::list(1);
    // The same window for Sundays and another lamp; on this Monday that lamp must not change.
    PsiEntry sunday = window;
    sunday.object = other;
    sunday.mask = 64;
    h.tables.psiTable = {window, sunday};
    h.state.special.psSwitch.store(sw);
    h.state.clock.takeToday("", "");
    std::vector<std::uint8_t> simulated;
    // The latest start, 18:05, plus 65 seconds is 18:06:05, so 18:10 leaves room for switching
    // off.
    const auto changes = runUntil(h, hms(18, 10), {h.valueIndex(lamp), h.valueIndex(other)});
    EXPECT_TRUE(changes[1].empty());
    if (!on) {
      EXPECT_TRUE(changes[0].empty());
      continue;
    }
    // Stops here if there are not two changes, because the lines below index them.
    ASSERT_EQ(changes[0].size(), 2u);
    const Change first = changes[0][0];
    EXPECT_EQ(first.value, 1);
    // The moment is picked at random within the window, so the test checks its bounds and the
    // five-second step, not an exact time.
    EXPECT_GE(first.second, hms(18, 0, 5));
    EXPECT_LE(first.second, hms(18, 5));
    EXPECT_EQ(first.second % 5, 0);
    // Counted from the moment found: a duration of 60 seconds plus one tick of 5.
    EXPECT_EQ(changes[0][1], (Change{first.second + 65, 0}));
    EXPECT_EQ(h.obj(lamp).presenceSimulated, 0);
    EXPECT_EQ(h.obj(lamp).switchState, 0);
  }
}

TEST(TimeTableSteps, MarkedFilesAreReadAtTheNextFiveSecondTick) {
  House h(utcOf(2024, 6, 17, 7, 59, 56));
  const std::int32_t light = timedObject(h, "LICHT", ValueRecord::list(0));
  const std::int32_t macro = h.addObject("MAKRO", ValueRecord::integer(0), 'M');
  h.state.programFolder = h.dir.prefix();
  // An entry already in memory, which the marked file must replace.
  h.obj(light).timeTable = {at(127, hms(7, 0), ValueRecord::list(1))};
  // The line gives value 2 on all days at second 36005, which is 10:00:05, one tick after the
  // files are read.
  std::ofstream(h.dir.prefix() + timetables::kObjectTimesFile) << "O&LICHT&1\n2;127;36005;0\n";
  std::ofstream(h.dir.prefix() + timetables::kPsiFile) << "1\n127;3600;7200;LICHT;1;0;0\n";
  std::ofstream(h.dir.prefix() + timetables::kMacroTimesFile) << "2\n127;3600;MAKRO\n1;1;MAKRO\n";
  h.state.clock.takeToday("", "");
  // All three files exist, but two are marked, so the presence table must stay empty.
  h.state.timeTableReload.store(timetables::kReloadObjectTimes | timetables::kReloadMacroTimes);
  // Stops one second before the tick at 10:00:00; until then the marks must stay set.
  runUntil(h, hms(9, 59, 59), {});
  EXPECT_EQ(h.state.timeTableReload.load(), timetables::kReloadObjectTimes | timetables::kReloadMacroTimes)
      << "not before the tick";
  const auto changes = runUntil(h, hms(10, 0, 10), {h.valueIndex(light)});
  EXPECT_EQ(h.state.timeTableReload.load(), 0u);
  EXPECT_EQ(changes[0], (std::vector<Change>{{hms(10, 0, 5), 2}})) << "the file's time, read at 10:00:00";
  EXPECT_TRUE(h.tables.psiTable.empty()) << "not marked";
  ASSERT_EQ(h.tables.macroTimeTable.size(), 2u);
  EXPECT_EQ(h.tables.macroTimeTable[0].macro, macro);
  EXPECT_EQ(h.state.counts.macroTimes.load(), 2);
}

TEST(TimeTableSteps, SetTimeTableValueAppliesTheSwitchingTimeThatFellDueLast) {
  struct Case {
    const char* what;
    std::int64_t utc;
    std::vector<TimeTableEntry> entries;
    std::int64_t value;
    // The switch state expected afterwards: 1 if a switch-off is pending.
    std::uint8_t timer;
    std::int64_t offAt;  // local seconds of the day
  };
  const std::vector<TimeTableEntry> workdays = {at(62, hms(7, 0), ValueRecord::list(1)),
                                                at(62, hms(22, 0), ValueRecord::list(0))};
  // On Monday at 06:00 the 07:00 entry is still ahead, so the search goes back over the weekend to
  // Friday's 22:00. In the third row 07:00 plus 93 seconds is 07:01:33, and the switch-off is set
  // to the tick before it, 07:01:30.
  const Case cases[] = {
      {"Monday 10:00: today's 07:00", utcOf(2024, 6, 17, 8, 0, 0), workdays, 1, 0, 0},
      {"Monday 06:00: Friday's 22:00", utcOf(2024, 6, 17, 4, 0, 0), workdays, 0, 0, 0},
      {"with a duration of 93 s",
       utcOf(2024, 6, 17, 5, 0, 30),
       {at(127, hms(7, 0), ValueRecord::list(1), 93)},
       1,
       1,
       hms(7, 1, 30)},
      {"no entry fell due", utcOf(2024, 6, 17, 8, 0, 0), {at(0, hms(7, 0), ValueRecord::list(1))}, 2, 0, 0},
  };
  for (const Case& c : cases) {
    House h(c.utc);
    // Starts at 2, a value that none of the entries sets, so 0 or 1 can only come from the
    // statement, and 2 means nothing was applied.
    const std::int32_t light = timedObject(h, "LICHT", ValueRecord::list(2));
    h.obj(light).timeTable = c.entries;
    EXPECT_EQ(h.runCode("B1 25 04 08 " + ref(light) + " FF"), kResultGoOn) << c.what;
    EXPECT_EQ(h.valueOf(light).value.number, c.value) << c.what;
    EXPECT_EQ(h.obj(light).switchState, c.timer) << c.what;
    if (c.timer) {
      EXPECT_EQ(h.interp().runtime[light].switchOffTime, h.state.clock.localDayStart() + c.offAt) << c.what;
      // The value from before the statement is kept as the one to return to.
      EXPECT_EQ(h.interp().runtime[light].switchRecord, ValueRecord::list(2)) << c.what;
    }
  }
  House h;
  h.addObject("LICHT", ValueRecord::list(0));
  h.interp();
  EXPECT_EQ(h.runCode("B1 25 04 08 {99} FF"), kResultSetTimeTableNoObject);
}

}  // namespace
}  // namespace engine::interp::testing

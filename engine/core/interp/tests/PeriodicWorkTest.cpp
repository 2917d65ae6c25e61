// The periodic step on a clock the test drives: timer flags, interval
// objects, suspended macros and the start and end macros.
#include <gtest/gtest.h>

#include "engine/core/interp/PeriodicWork.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Drives the engine's periodic step by hand and checks what it leaves in variables, timer flags
// and client counts. Macros are given as hex text in which a number in braces stands for an object
// or variable, and most of them add one to X, so X tells how often they ran. Time moves when a
// test says so: runSeconds advances the clock and then takes the turns of that second, while the
// pacing test sets the milliseconds itself. State stays in the House from turn to turn, so the
// order of the steps matters.
std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}
// X := X + 1
std::string countUp(std::int32_t x) {
  // The text has no end of its own: the caller appends " FF", or a further statement first, as the
  // loop test does.
  return "B0 01 08 " + ref(x) + " A9 1E 01 08 " + ref(x) + " 2B 01 01 01 1F";
}

// Turns of 50 ms for the given seconds; the wall clock moves one second
// every 20 turns. Calls seen(second of the day) after every turn.
template <class F>
void runSeconds(House& h, int seconds, F seen) {
  Interpreter& it = h.interp();
  for (int s = 0; s < seconds; ++s) {
    // The clock moves before the turns, so the first second seen is the start plus one, and seen
    // gets the same second 20 times.
    h.advance(1);
    for (int turn = 0; turn < 20; ++turn) {
      runPeriodicStep(it);
      seen(h.state.clock.localSecondsOfDay());
    }
  }
}

TEST(PeriodicWork, TimerFlagsOfTheFirstTurnOfASecond) {
  House h;
  Interpreter& it = h.interp();
  // Slower flags add to the faster ones: 30 gives 0xff and 60 adds 0x100, but 90 falls back to
  // 0xff because it is no whole minute. Midnight, second 0, has 0x4000 on top of the hour's
  // 0x1fff.
  const std::vector<std::pair<std::int64_t, std::uint32_t>> cases = {
      {7, 0x1f},    {5, 0x3f},    {10, 0x7f},    {30, 0xff},     {60, 0x1ff}, {90, 0xff},
      {300, 0x3ff}, {600, 0x7ff}, {1800, 0xfff}, {3600, 0x1fff}, {0, 0x5fff}};
  for (const auto& [second, flags] : cases) {
    h.state.clock.tick().msInSecond = 0;
    updateTimerFlags(it, second);
    EXPECT_EQ(h.state.clock.timerFlags.load(), flags) << second;
  }
  // From here updateTimerFlags moves msInSecond on by itself. Turn 2 (100 ms) adds bit 1, turn 4
  // (200 ms) bit 2 and turn 10 (500 ms) bit 3; the bits for whole seconds stay away.
  h.state.clock.tick().msInSecond = 50;
  std::vector<std::uint32_t> later;
  for (int turn = 1; turn <= 10; ++turn) {
    updateTimerFlags(it, 7);
    later.push_back(h.state.clock.timerFlags.load());
  }
  EXPECT_EQ(later, (std::vector<std::uint32_t>{1, 3, 1, 7, 1, 3, 1, 7, 1, 0xf}));
}

TEST(PeriodicWork, IntervalObjectRunsOncePerMinuteOnTheMinute) {
  House h(utcOf(2024, 6, 17, 8, 0, 1));  // 10:00:01 local
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  const std::int32_t minute = h.addObject("MINUTE", ValueRecord::integer(0), 'M');
  const std::int32_t idle = h.addObject("AUS", ValueRecord::integer(0), 'M');
  h.setCode(minute, countUp(x) + " FF");
  h.setCode(idle, countUp(x) + " FF");
  h.obj(idle).active = 0;
  // 0x100 is the flag that the first test expects at second 60 but not at 30 or 90.
  h.tables.timedObjects = {{&h.obj(minute), 0x100}, {&h.obj(idle), 0x100}};
  std::vector<std::int64_t> runs;
  std::int64_t last = 0;
  runSeconds(h, 180, [&](std::int64_t s) {
    // Compares with the last value because this runs 20 times a second; a second run within the
    // same minute would add another entry.
    if (h.var(x).value.number != last) {
      last = h.var(x).value.number;
      runs.push_back(s);
    }
  });
  EXPECT_EQ(runs, (std::vector<std::int64_t>{36060, 36120, 36180}));
}

TEST(PeriodicWork, LoopsRunOnePassPerTurnAndQueuedMacrosRunInTheNextStep) {
  House h;
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  const std::int32_t loop = h.addObject("SCHLEIFE", ValueRecord::integer(0), 'M');
  const std::int32_t starter = h.addObject("START", ValueRecord::integer(0), 'M');
  h.setCode(loop, countUp(x) + " B1 01 {0} FF");
  h.setCode(starter, "B1 03 04 08 " + ref(loop) + " FF");
  Interpreter& it = h.interp();
  // Running the starter just queues the loop: X is still 0 here, and the first periodic step makes
  // the first pass.
  EXPECT_EQ(h.run(starter), 1);
  EXPECT_EQ(h.var(x).value.number, 0);
  for (int turn = 1; turn <= 5; ++turn) {
    runPeriodicStep(it);
    EXPECT_EQ(h.var(x).value.number, turn);
  }
}

TEST(PeriodicWork, StartAndEndMacrosRunByName) {
  House h;
  const std::int32_t x = h.addVariable("X", ValueRecord::integer(0));
  const std::int32_t y = h.addVariable("Y", ValueRecord::integer(0));
  for (const char* name : {"INIT_A", "INITB", "INIT_C"}) {
    const std::int32_t o = h.addObject(name, ValueRecord::integer(0), 'M');
    h.setCode(o, countUp(x) + " FF");
  }
  const std::int32_t end = h.addObject("END_LICHT", ValueRecord::integer(0), 'M');
  h.setCode(end, countUp(y) + " FF");
  runInitObjects(h.interp());
  // Three macros could have counted, but the expected 2 leaves out INITB, which lacks the
  // underscore.
  EXPECT_EQ(h.var(x).value.number, 2);
  EXPECT_EQ(h.var(y).value.number, 0);
  runEndObjects(h.interp());
  EXPECT_EQ(h.var(y).value.number, 1);
  EXPECT_EQ(h.state.currentObject.load(), -1);
}

TEST(PeriodicWork, TurnsArePacedToFiftyMilliseconds) {
  House h;
  Interpreter& it = h.interp();
  std::vector<std::int64_t> sleeps;
  it.sleepMs = [&](std::int64_t ms) {
    sleeps.push_back(ms);
    h.time.setMs(h.time.monotonicMs() + ms);
  };
  h.time.setMs(1000);
  h.state.clock.tick().lastTurnMs = h.state.clock.nowMs();
  runPeriodicStep(it);
  h.time.setMs(h.time.monotonicMs() + 20);
  runPeriodicStep(it);
  h.time.setMs(h.time.monotonicMs() + 70);
  runPeriodicStep(it);
  // From 1000 the first turn waits 50, to 1050. After 20 ms of work the second waits the remaining
  // 30, to 1100. The third comes 70 ms later, is already overdue and does not sleep.
  EXPECT_EQ(sleeps, (std::vector<std::int64_t>{50, 30}));
}

TEST(PeriodicWork, IdleAppClientsAreDroppedOnTheMinute) {
  House h(utcOf(2024, 6, 17, 8, 0, 1));  // 10:00:01 local
  Interpreter& it = h.interp();
  const std::int32_t early = *h.state.apps.signOn(it.localNow());
  std::int32_t late = 0;
  std::vector<std::int32_t> counts;
  runSeconds(h, 61, [&](std::int64_t s) {
    // The test on late keeps the other 19 turns of this second from signing on more clients.
    if (s == 36040 && !late) late = *h.state.apps.signOn(it.localNow());
    // Of the seconds 36002 to 36062 just 36060 passes. A lone 1 means the early client was already
    // gone after the first turn of that minute.
    if (s % 60 == 0 && (counts.empty() || counts.back() != h.state.counts.appClients.load()))
      counts.push_back(h.state.counts.appClients.load());
  });
  // At 10:01:00 the first client is 59 seconds idle, the second 20.
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1}));
  EXPECT_FALSE(h.state.apps.check(early, it.localNow(), false));
  EXPECT_TRUE(h.state.apps.check(late, it.localNow(), false));
}

}  // namespace
}  // namespace engine::interp::testing

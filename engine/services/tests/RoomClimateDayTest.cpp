// A room over one simulated day: a wall thermostat reports the measured
// temperature every five minutes, its valve follows the room control, the
// time table and an app move the set point, and a set point changed at the
// device returns to the saved one after the manual time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/interp/PeriodicWork.h"
#include "engine/services/CommandGeneration.h"
#include "engine/services/tests/HeatingFixture.h"

namespace engine::services::testing {
namespace {

constexpr std::int64_t hms(int h, int m, int s = 0) {
  return h * 3600 + m * 60 + s;
}

// Band and switching hysteresis of the default profile, and one step of
// the room below.
constexpr double kBand = 0.2;
constexpr double kStepUp = 0.12;
constexpr double kStepDown = 0.06;

TEST(RoomClimateDay, TheValveFollowsTheRoomControlThroughADay) {
  HeatingHouse h(interp::testing::utcOf(2024, 6, 16, 22, 0, 0));  // Monday 00:00 local
  h.state.config.manualModeSeconds = 1800;
  const ThermostatVars t = h.addThermostat("WOHNEN", 10011, "LEQ0000061:1", "SET_TEMPERATURE", 17.0);
  const std::int32_t valve = h.addObject("VENTIL", ValueRecord::list(0));
  const std::int32_t enabled = h.addVariable("WOHNEN.ZEITTABELLE", ValueRecord::integer(1), t.object);
  h.obj(t.object).typeValue = enabled;
  h.obj(t.object).timeTable = {
      TimeTableEntry{127, static_cast<std::int32_t>(hms(6, 0)), 0, ValueRecord::realValue(21.0)},
      TimeTableEntry{127, static_cast<std::int32_t>(hms(22, 0)), 0, ValueRecord::realValue(17.0)},
  };
  h.assignActuators(t.object, valve);
  h.state.clock.takeToday("", "");
  interp::Interpreter& it = h.interp();

  double room = 18.0;
  int switches = 0;
  int hourSwitches = 0;
  int busiestHour = 0;
  bool on = false;
  double settledMin = 99.0, settledMax = 0.0;
  bool reached = false;  // the room has come within the band of its set point
  bool openAtNight = false;
  double setPoint = h.valueOf(t.object).value.real;
  bool onAtSix = false;
  std::vector<std::string> faults;

  const std::int64_t dayEnd = hms(24, 0);
  for (std::int64_t s = 5; s < dayEnd; s += 5) {
    h.advance(5);
    interp::runPeriodicStep(it);
    queueDeviceCommands(it);
    h.state.commands.takeAll();

    if (s == hms(6, 0)) onAtSix = h.valueOf(valve).value.number == 1;
    if (s == hms(8, 0)) h.client(5, t.object, "SETPOINT", ValueRecord::realValue(21.5));
    if (s == hms(12, 0)) h.event("71", "LEQ0000061:1", "SET_TEMPERATURE", 23.0);

    const double sp = h.valueOf(t.object).value.real;
    if (sp != setPoint) {
      setPoint = sp;
      reached = false;
    }
    if (s % 300 == 0) {
      room += on ? kStepUp : -kStepDown;
      room = std::max(room, 15.0);
      h.event("71", "LEQ0000061:2", "ACTUAL_TEMPERATURE", room);
      // The rule: below the band and its hysteresis the valve is open,
      // above it closed.
      const bool open = h.valueOf(valve).value.number == 1;
      if (room < sp - 2 * kBand && !open)
        faults.push_back("closed at " + std::to_string(room) + " @" + std::to_string(s));
      if (room > sp + 2 * kBand && open)
        faults.push_back("open at " + std::to_string(room) + " @" + std::to_string(s));
      if (std::abs(room - sp) <= kBand) reached = true;
      if (reached && sp >= 20.0) {
        settledMin = std::min(settledMin, room);
        settledMax = std::max(settledMax, room);
      }
    }
    const bool nowOn = h.valueOf(valve).value.number == 1;
    if (s >= hms(22, 0) && nowOn) openAtNight = true;
    if (nowOn != on) {
      ++switches;
      ++hourSwitches;
    }
    on = nowOn;
    if (s % 3600 == 0) {
      busiestHour = std::max(busiestHour, hourSwitches);
      hourSwitches = 0;
    }
    if (s == hms(12, 0) + 5) {
      EXPECT_EQ(h.roomOf(t.object).modeA, 1);
      EXPECT_EQ(sp, 23.0);
    }
    if (s == hms(12, 30)) EXPECT_EQ(sp, 23.0) << "the manual set point holds for its time";
    if (s == hms(12, 32)) {
      EXPECT_EQ(sp, 21.5) << "back to the saved set point";
      EXPECT_EQ(h.roomOf(t.object).modeA, 5);
    }
    if (s == hms(21, 55)) EXPECT_EQ(sp, 21.5);
    if (s == hms(22, 0)) {
      EXPECT_EQ(sp, 17.0);
      EXPECT_EQ(h.valueOf(valve).value.number, 0) << "a lower set point closes the valve at once";
    }
  }
  EXPECT_TRUE(faults.empty()) << faults.front();
  EXPECT_TRUE(onAtSix) << "the time table's set point opens the valve in its own tick";
  // Settled, the room keeps within the band, its hysteresis and one step.
  const double margin = 2 * kBand + kStepUp;
  EXPECT_GE(settledMin, 21.0 - margin);
  EXPECT_LE(settledMax, 23.0 + margin);
  // Regulating, not chattering.
  EXPECT_GT(switches, 10);
  EXPECT_LE(busiestHour, 6);
  // The night: the valve stays shut while the room cools towards 17.
  EXPECT_FALSE(openAtNight);
  EXPECT_LT(room, 21.5);
}

}  // namespace
}  // namespace engine::services::testing

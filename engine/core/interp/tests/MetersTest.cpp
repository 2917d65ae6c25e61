// The meters: counter meters with their hour and day, the HomeMatic counter
// wrap, the two period meters and the schedule on the periodic step.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/interp/Meters.h"
#include "engine/core/interp/PeriodicWork.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

double real(const VariableRecord& v) {
  return v.value.real;
}

// A counter object with the four result variables of its meter record.
struct CounterMeter {
  explicit CounterMeter(House& h, std::int32_t system = 6000) : house(h) {
    object = h.addObject("REGEN", ValueRecord::realValue(0.0), 'N');
    today = h.addVariable("REGEN.ATag", ValueRecord::realValue(0.0), object);
    hour = h.addVariable("REGEN.AStunde", ValueRecord::realValue(0.0), object);
    yesterday = h.addVariable("REGEN.LTag", ValueRecord::realValue(0.0), object);
    lastHour = h.addVariable("REGEN.LStunde", ValueRecord::realValue(0.0), object);
    auto d = std::make_unique<DeviceRecord>();
    d->sysId = system;
    d->owner = &h.obj(object);
    MeterCounterRecord m;
    m.varA = today, m.varB = hour, m.varC = yesterday, m.varD = lastHour;
    d->extension = m;
    h.obj(object).device = std::move(d);
    h.obj(object).devCode = 55;
  }
  MeterCounterRecord& record() { return std::get<MeterCounterRecord>(house.obj(object).device->extension); }
  void reading(double v) { house.valueOf(object).value = ValueRecord::realValue(v); }
  void step(std::uint32_t flags) {
    house.state.clock.timerFlags.store(flags);
    updateMeterCounter(house.interp(), house.obj(object));
  }
  House& house;
  std::int32_t object, today, hour, yesterday, lastHour;
};

// Timer flags of the first turn at a 5-minute mark, the hour and midnight.
constexpr std::uint32_t k5Min = 0x3ff;
constexpr std::uint32_t kHourTurn = 0x1fff;
constexpr std::uint32_t kMidnightTurn = 0x5fff;

TEST(Meters, CounterMeterTakesItsStartsAndCountsTheHourAndTheDay) {
  House h;
  CounterMeter m(h);
  m.reading(100.0);
  m.step(k5Min);  // first run in the middle of an hour: both starts taken
  EXPECT_EQ(m.record().startA, 100.0);
  EXPECT_EQ(m.record().startB, 100.0);
  m.reading(102.5);
  m.step(k5Min);
  EXPECT_DOUBLE_EQ(real(h.var(m.hour)), 2.5);
  EXPECT_DOUBLE_EQ(real(h.var(m.today)), 2.5);
  m.reading(103.0);
  m.step(kHourTurn);
  // The closed hour holds everything up to its end, also what came after
  // the last five-minute turn.
  EXPECT_DOUBLE_EQ(real(h.var(m.lastHour)), 3.0);
  EXPECT_DOUBLE_EQ(real(h.var(m.hour)), 0.0);
  EXPECT_DOUBLE_EQ(real(h.var(m.today)), 3.0);
  m.reading(104.0);
  m.step(kMidnightTurn);
  EXPECT_DOUBLE_EQ(real(h.var(m.lastHour)), 1.0);
  EXPECT_DOUBLE_EQ(real(h.var(m.yesterday)), 4.0);
  EXPECT_DOUBLE_EQ(real(h.var(m.today)), 0.0);
  EXPECT_EQ(m.record().startB, 104.0);
}

TEST(Meters, OnlyHomeMaticCountersWrapAtTheirTop) {
  struct Case {
    std::int32_t system;
    double start, reading, hour;
  };
  const std::vector<Case> cases = {
      {6000, 9666.0, 1.0, 1.265}, {6000, 9666.265, 0.0, 0.0},   {6000, 50.0, 50.0, 0.0},
      {6000, 50.0, 60.5, 10.5},   {2000, 9666.0, 1.0, -9665.0},
  };
  for (const Case& c : cases) {
    House h;
    CounterMeter m(h, c.system);
    m.reading(c.start);
    m.step(k5Min);
    m.reading(c.reading);
    m.step(k5Min);
    EXPECT_NEAR(real(h.var(m.hour)), c.hour, 1e-9) << c.system << " " << c.start << " -> " << c.reading;
    EXPECT_NEAR(real(h.var(m.today)), c.hour, 1e-9) << c.system << " " << c.start << " -> " << c.reading;
  }
}

TEST(Meters, MetersWithoutTheirRecordOrVariablesStoreNothing) {
  House h;
  CounterMeter m(h);
  const std::int32_t bare = h.addObject("OHNE", ValueRecord::realValue(5.0), 'N');
  MeterCounterRecord broken;
  broken.varA = 999, broken.varB = -1;
  h.obj(m.object).device->extension = broken;
  m.reading(7.0);
  m.step(kHourTurn);
  updateMeterCounter(h.interp(), h.obj(bare));
  updateMeterPeriodA(h.interp(), h.obj(bare));
  updateMeterPeriodB(h.interp(), h.obj(m.object));  // record of another kind
  for (std::int32_t v : {m.today, m.hour, m.yesterday, m.lastHour}) EXPECT_EQ(real(h.var(v)), 0.0);
}

// A period meter: its object and the variables of its record by position.
struct PeriodMeter {
  PeriodMeter(House& h, bool recordB) : house(h) {
    object = h.addObject("ZAEHLER", ValueRecord::realValue(0.0), 'N');
    for (int i = 0; i < 12; ++i)
      vars.push_back(h.addVariable("ZAEHLER.V" + std::to_string(i), ValueRecord::realValue(0.0), object));
    auto d = std::make_unique<DeviceRecord>();
    if (recordB) {
      MeterPeriodRecordB r;
      for (int i = 0; i < 12; ++i) r.w[i] = vars[i];
      d->extension = r;
    } else {
      MeterPeriodRecordA r;
      for (int i = 0; i < 7; ++i) r.v[i] = vars[i];
      d->extension = r;
    }
    h.obj(object).device = std::move(d);
  }
  double at(int i) { return real(house.var(vars[i])); }
  void set(int i, double v) { house.var(vars[i]).value = ValueRecord::realValue(v); }
  void step(double reading, std::uint32_t flags, bool recordB) {
    house.valueOf(object).value = ValueRecord::realValue(reading);
    house.state.clock.timerFlags.store(flags);
    if (recordB)
      updateMeterPeriodB(house.interp(), house.obj(object));
    else
      updateMeterPeriodA(house.interp(), house.obj(object));
  }
  House& house;
  std::int32_t object;
  std::vector<std::int32_t> vars;
};

TEST(Meters, PeriodMeterAClosesTheHourAndTheDay) {
  House h;  // 10:00:00
  PeriodMeter m(h, false);
  m.set(0, 7.0);   // power, not the meter's
  m.set(4, 40.0);  // reading at the day start
  m.set(5, 48.0);  // reading at the hour start
  m.step(50.0, k5Min, false);
  EXPECT_EQ(m.at(3), 0.0);  // between hours nothing moves
  m.step(50.0, kHourTurn, false);
  EXPECT_DOUBLE_EQ(m.at(3), 2.0);   // last hour
  EXPECT_DOUBLE_EQ(m.at(5), 50.0);  // new hour start
  EXPECT_EQ(m.at(6), 36000.0);      // time of the hour
  EXPECT_DOUBLE_EQ(m.at(1), 10.0);  // today so far
  m.step(55.0, kMidnightTurn, false);
  EXPECT_DOUBLE_EQ(m.at(3), 5.0);
  EXPECT_DOUBLE_EQ(m.at(2), 15.0);  // last day
  EXPECT_DOUBLE_EQ(m.at(4), 55.0);  // new day start
  EXPECT_EQ(m.at(1), 0.0);
  EXPECT_EQ(m.at(0), 7.0);
}

TEST(Meters, PeriodMeterBCopiesTheLastHourIntoItsRunningVariable) {
  House h;
  PeriodMeter m(h, true);
  m.set(0, 3.0);   // today, fed by the device events
  m.set(5, 40.0);  // reading at the day start
  m.set(6, 48.0);  // reading at the hour start
  m.step(50.0, kHourTurn, true);
  EXPECT_DOUBLE_EQ(m.at(3), 2.0);
  EXPECT_DOUBLE_EQ(m.at(1), 2.0);
  EXPECT_DOUBLE_EQ(m.at(6), 50.0);
  EXPECT_EQ(m.at(7), 36000.0);
  EXPECT_EQ(m.at(4), 0.0);  // total time is the device's
  m.step(51.0, kMidnightTurn, true);
  EXPECT_DOUBLE_EQ(m.at(3), 1.0);
  EXPECT_DOUBLE_EQ(m.at(2), 11.0);
  EXPECT_DOUBLE_EQ(m.at(5), 51.0);
  EXPECT_EQ(m.at(1), 0.0);
  EXPECT_EQ(m.at(0), 3.0);
}

TEST(Meters, TheScheduleRunsOnThePeriodicStepWhenItsBitsAreSet) {
  House h(utcOf(2024, 6, 17, 8, 54, 58));  // 10:54:58 local
  CounterMeter fiveMinutes(h);
  PeriodMeter hourly(h, false);
  h.tables.meterSchedule = {{&h.obj(fiveMinutes.object), 0x200, kMeterCounter},
                            {&h.obj(hourly.object), 0x200, kMeterPeriodA}};
  hourly.set(5, 10.0);
  Interpreter& it = h.interp();
  std::vector<std::pair<std::int64_t, double>> hours;  // second, this hour
  fiveMinutes.reading(100.0);
  h.valueOf(hourly.object).value = ValueRecord::realValue(12.0);
  for (int s = 0; s < 11 * 60; ++s) {  // to 11:05:58
    h.advance(1);
    const std::int64_t second = h.state.clock.localSecondsOfDay();
    if (second == 39420) fiveMinutes.reading(101.0);  // 10:57:00
    if (second == 39720) fiveMinutes.reading(101.5);  // 11:02:00
    for (int turn = 0; turn < 20; ++turn) runPeriodicStep(it);
    if (second % 300 == 0) hours.push_back({second, real(h.var(fiveMinutes.hour))});
  }
  EXPECT_EQ(hours, (std::vector<std::pair<std::int64_t, double>>{{39300, 0.0}, {39600, 0.0}, {39900, 0.5}}));
  EXPECT_DOUBLE_EQ(real(h.var(fiveMinutes.lastHour)), 1.0);
  EXPECT_EQ(fiveMinutes.record().startA, 101.0);
  EXPECT_DOUBLE_EQ(hourly.at(3), 2.0);
  EXPECT_EQ(hourly.at(6), 39600.0);
}

}  // namespace
}  // namespace engine::interp::testing

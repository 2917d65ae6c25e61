// Meter and counter events through the engine's "event" method: energy
// meters with their unit, the meters behind the FHZ and rain gauges with
// their wrap-around.
#include <gtest/gtest.h>

#include <string>

#include "engine/services/tests/HeatingFixture.h"

namespace engine::services::testing {
namespace {

using XmlRpc::XmlRpcValue;

TEST(MeterEvents, EnergyMetersReadInTheirObjectsUnit) {
  HeatingHouse h;
  const std::int32_t kwh = h.addObject("STROM", ValueRecord::realValue(0.0));
  const std::int32_t wh = h.addObject("STROMWH", ValueRecord::realValue(0.0));
  const std::int32_t power = h.addVariable("STROM.LEISTUNG", ValueRecord::realValue(0.0), kwh);
  h.obj(kwh).unit = std::string("kWh");
  h.obj(wh).unit = std::string("Wh");
  h.obj(kwh).statusVarCount = 1;
  h.obj(kwh).statusVars = {power};
  h.addDevice(kwh, "MEQ0000001:1", "ENERGY_COUNTER", 6000).devId = 6901;
  h.addDevice(wh, "MEQ0000002:1", "ENERGY_COUNTER", 6000).devId = 6901;
  struct Case {
    const char* address;
    const char* key;
    double reported;
    std::int32_t var;
    double expected;
  };
  const Case cases[] = {
      {"MEQ0000001:1", "ENERGY_COUNTER", 12345, h.valueIndex(kwh), 12.345},
      {"MEQ0000002:1", "ENERGY_COUNTER", 12345, h.valueIndex(wh), 12345},
      {"MEQ0000001:1", "IEC_ENERGY_COUNTER", 20000, h.valueIndex(kwh), 20.0},
      {"MEQ0000001:1", "GAS_ENERGY_COUNTER", 77.5, h.valueIndex(kwh), 77.5},
      {"MEQ0000001:1", "POWER", 230.5, power, 230.5},
      {"MEQ0000001:1", "VOLTAGE", 231, h.valueIndex(kwh), 77.5},  // other keys: nothing
  };
  for (const Case& c : cases) {
    h.event("71", c.address, c.key, c.reported);
    EXPECT_DOUBLE_EQ(h.var(c.var).value.real, c.expected) << c.key << " " << c.address;
  }
}

TEST(MeterEvents, ARainGaugeAddsAWrappedCountOnceAndIgnoresASingleLowerReading) {
  HeatingHouse h;
  const std::int32_t rain = h.addObject("REGEN", ValueRecord::realValue(0.0));
  RainGaugeRecord r;
  r.amountPerCount = 295;  // 0.295 mm per count
  h.addDevice(rain, "1234", "RAIN_COUNTER", 2000, 12000).extension = r;
  struct Step {
    double count;
    double total;  // mm
  };
  const Step steps[] = {
      {4080, 0.0},                          // the first count after the start is the base
      {4090, 10 * 0.295},                   // ten counts
      {3, 10 * 0.295},                      // lower once: a transmission error?
      {3, 10 * 0.295},                      // twice
      {3, 18 * 0.295},                      // three times: wrapped, 4095 - 4090 + 3 counts
      {3, 18 * 0.295},                      // no new count
      {5, 20 * 0.295},    {2, 20 * 0.295},  // a single lower reading stays ignored
      {6, 21 * 0.295},
  };
  for (const Step& s : steps) {
    h.event("10070", "1234", "RAIN_COUNTER", s.count);
    EXPECT_NEAR(h.valueOf(rain).value.real, s.total, 1e-9) << s.count;
  }
}

TEST(MeterEvents, FhzMetersKeepConsumptionRateAndTotalsAndNeverCountBackwards) {
  HeatingHouse h;
  const std::int32_t meter = h.addObject("ZAEHLER", ValueRecord::realValue(0.0));
  h.obj(meter).devCode = 71;
  MeterPeriodRecordB m;
  for (std::size_t k = 0; k < m.w.size(); ++k)
    m.w[k] = h.addVariable("ZAEHLER.W" + std::to_string(k), ValueRecord::realValue(0.0), meter);
  DeviceRecord& d = h.addDevice(meter, "77", "ENKWH", 2000, 12000);
  d.devId = 2750;
  d.extension = m;
  auto w = [&](std::size_t k) { return h.var(m.w[k]).value.real; };
  const double now = static_cast<double>(h.state.clock.localSecondsOfDay());
  h.var(m.w[5]).value.real = 100.0;         // reading at the day start
  h.var(m.w[6]).value.real = 110.0;         // reading at the hour start
  h.var(m.w[7]).value.real = now - 1800.0;  // half an hour ago

  h.event("10070", "77", "ENKWH", 111.5);
  EXPECT_DOUBLE_EQ(h.valueOf(meter).value.real, 111.5);
  EXPECT_DOUBLE_EQ(w(0), 11.5);
  EXPECT_DOUBLE_EQ(w(1), 3.0);  // 1.5 kWh in half an hour

  // A counter that was reset: no negative rate or consumption.
  h.event("10070", "77", "ENKWH", 2.0);
  EXPECT_DOUBLE_EQ(w(1), 3.0);
  EXPECT_DOUBLE_EQ(w(0), 2.0);
  // No time since the hour's reading: the rate stays.
  h.var(m.w[7]).value.real = now;
  h.var(m.w[6]).value.real = 1.0;
  h.event("10070", "77", "ENKWH", 3.0);
  EXPECT_DOUBLE_EQ(w(1), 3.0);

  struct Case {
    const char* key;
    double reported;
    std::size_t w;
    double expected;
  };
  const Case cases[] = {
      {"TIMETOT", 3600, 4, 3600}, {"PULSETOT", 512, 8, 512}, {"CCONST", 75, 9, 75},
      {"ENKWHAV", 0.8, 10, 8},    {"ENKWHMAX", 1.5, 11, 15}, {"ENGASMAX", 2.5, 11, 25},
  };
  for (const Case& c : cases) {
    h.event("10070", "77", c.key, c.reported);
    EXPECT_DOUBLE_EQ(w(c.w), c.expected) << c.key;
  }
}

TEST(MeterEvents, PassageCountersTakeTheCountAsInteger) {
  HeatingHouse h;
  const std::int32_t door = h.addObject("DURCHGANG", ValueRecord::integer(0));
  const std::int32_t count = h.addVariable("DURCHGANG.ZAHL", ValueRecord::integer(0), door);
  h.obj(door).devCode = 201;
  h.obj(door).statusVarCount = 1;
  h.obj(door).statusVars = {count};
  h.addDevice(door, "PEQ0000001:1", "PASSAGE_COUNTER_VALUE", 6000);
  h.event("71", "PEQ0000001:1", "PASSAGE_COUNTER_VALUE", 17);
  EXPECT_EQ(h.var(count).value.number, 17);
}

}  // namespace
}  // namespace engine::services::testing

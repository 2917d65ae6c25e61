// Thermostat events through the engine's "event" method: measured values
// into the linked variables, set points with their echo window and cap,
// FHT and EnOcean thermostats, and client set points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/interp/ValueChange.h"
#include "engine/services/CommandGeneration.h"
#include "engine/services/tests/HeatingFixture.h"

namespace engine::services::testing {
namespace {

using XmlRpc::XmlRpcValue;

// The records the command generation makes of the changes so far.
std::vector<CommandRecord> commands(HeatingHouse& h) {
  // Takes the records out of the queue as well as returning them, so a second call sees only what
  // changed since the first. The tests rely on this when they expect nothing to go back after a
  // later event.
  queueDeviceCommands(h.interp());
  return h.state.commands.takeAll();
}

// First record whose skip is 0, or null if there is none. The pointer points into the caller's
// vector, so the vector must be kept in a named variable while the record is read; passing a
// temporary is fine only for a comparison with null.
const CommandRecord* sentRecord(const std::vector<CommandRecord>& records) {
  for (const CommandRecord& c : records)
    if (c.skip == 0) return &c;
  return nullptr;
}

TEST(HeatingEvents, MeasuredValuesGoToTheLinkedVariablesOfEachDeviceCode) {
  HeatingHouse h;
  const ThermostatVars a = h.addThermostat("WANDTHERMOSTAT", 10011, "LEQ0000011:1", "SET_TEMPERATURE");
  const ThermostatVars b = h.addThermostat("HEIZKOERPER", 10017, "LEQ0000017:4", "SET_POINT_TEMPERATURE");
  const ThermostatVars c = h.addThermostat("RAUM", 10014, "LEQ0000014:1", "SET_POINT_TEMPERATURE");
  // One reported datapoint and the variable that must hold it afterwards; var is the index that
  // the fixture gave out for this thermostat.
  struct Case {
    const char* address;
    const char* key;
    XmlRpcValue value;
    std::int32_t var;
    double expected;
  };
  // The channel after the colon may differ from the one the thermostat was registered with:
  // LEQ0000011 is linked as channel 1 but reports on channel 2. LEVEL arrives as a fraction, so
  // 0.555 becomes 55.5 and is stored as 55.
  const Case cases[] = {
      {"LEQ0000011:2", "ACTUAL_TEMPERATURE", XmlRpcValue(21.5), a.p0, 21.5},
      {"LEQ0000011:2", "ACTUAL_HUMIDITY", XmlRpcValue(48), a.p1, 48},
      {"LEQ0000011:2", "CONTROL_MODE", XmlRpcValue(1), a.p6, 1},
      {"LEQ0000011:2", "BATTERY_STATE", XmlRpcValue(2.9), a.p7, 2.9},
      {"LEQ0000017:1", "ACTUAL_TEMPERATURE", XmlRpcValue(19.0), b.p0, 19.0},
      {"LEQ0000017:4", "LEVEL", XmlRpcValue(0.555), b.p5, 55},  // percent, truncated
      {"LEQ0000017:4", "OPERATING_VOLTAGE", XmlRpcValue(2.7), b.p7, 2.7},
      {"LEQ0000014:1", "STATE", XmlRpcValue(1), c.p8, 1},
      {"LEQ0000014:8", "HUMIDITY", XmlRpcValue(51), c.p1, 51},
  };
  for (const Case& k : cases) {
    h.event("71", k.address, k.key, k.value);
    // The stored record may be real or integer, and only the field matching its type holds the
    // value, so the check picks the field by type before comparing.
    const ValueRecord& v = h.var(k.var).value;
    EXPECT_DOUBLE_EQ(v.type == ValueType::Real ? v.real : static_cast<double>(v.number), k.expected)
        << k.address << " " << k.key;
  }
  // None of them touched a set point.
  EXPECT_EQ(h.valueOf(a.object).value.real, 20.0);
  EXPECT_EQ(h.valueOf(b.object).value.real, 20.0);
  // A 10014 thermostat takes only channels 1 and 8; an unknown key changes nothing.
  h.event("71", "LEQ0000014:3", "HUMIDITY", 60);
  h.event("71", "LEQ0000011:2", "WINDOW_STATE", 1);
  // 51 was left by the last case of the table, so the 60 reported on channel 3 was dropped.
  EXPECT_EQ(h.var(c.p1).value.number, 51);
}

TEST(HeatingEvents, AnEchoedSetPointInsideTheWindowChangesNothingLaterItIsAChangeAtTheDevice) {
  HeatingHouse h;
  const ThermostatVars t = h.addThermostat("BAD", 10011, "LEQ0000021:2", "SET_TEMPERATURE", 18.0);
  interp::Interpreter& it = h.interp();
  // The engine sends 21.0 ...
  interp::setObjectValue(it, h.valueOf(t.object), ValueRecord::realValue(21.0), interp::kSourceProgram, false,
                         1);
  const auto sent = commands(h);
  // Stops the test here if nothing was sent, because the next line dereferences the pointer.
  ASSERT_NE(sentRecord(sent), nullptr);
  EXPECT_EQ(sentRecord(sent)->value.real, 21.0);
  EXPECT_EQ(h.roomOf(t.object).workF, 21.0);
  // ... and a program lowers the value at once without a command.
  interp::setObjectValue(it, h.valueOf(t.object), ValueRecord::realValue(19.0), interp::kSourceSilent, false,
                         1);

  // The object is at 19.0 when the steps start, so a report of 21.0 shows clearly whether it was
  // ignored (still 19.0) or taken over (21.0).
  struct Step {
    std::int64_t after;  // seconds since the engine's change
    double reported;
    double value;
    int modeA;
  };
  // The same 21.0 is reported three times and only its age differs. At 180 seconds it still counts
  // as the echo; at 200 it is taken, and modeA goes from 5 to 1.
  const Step steps[] = {
      {30, 21.0, 19.0, 5},   // its echo
      {180, 21.0, 19.0, 5},  // still inside the window
      {200, 21.0, 21.0, 1},  // a change at the device
  };
  std::int64_t at = 0;
  for (const Step& s : steps) {
    // The steps give absolute times but the clock is moved by differences: 30, then 150, then 20
    // seconds.
    h.advance(s.after - at);
    at = s.after;
    h.event("71", "LEQ0000021:2", "SET_TEMPERATURE", s.reported);
    EXPECT_EQ(h.valueOf(t.object).value.real, s.value) << s.after;
    EXPECT_EQ(h.roomOf(t.object).modeA, s.modeA) << s.after;
  }
  EXPECT_EQ(h.roomOf(t.object).workD, 21.0);
  EXPECT_EQ(h.roomOf(t.object).workC, 21.0);
  // The device's own change is not sent back.
  EXPECT_EQ(sentRecord(commands(h)), nullptr);
}

TEST(HeatingEvents, ASetPointAboveTheCoolingMaximumIsStoredCappedLoggedAndSentBack) {
  HeatingHouse h;
  // The log needs its files, the switch and the level in place before the event, or the syslog
  // text checked below would have nothing to show.
  h.enableFiles();
  h.state.log.setLoggingOn(true);
  h.state.log.setLevel(3);
  h.state.config.coolingMaximum = 25.0;
  const ThermostatVars t = h.addThermostat("WOHNEN", 10011, "LEQ0000031:2", "SET_TEMPERATURE");
  h.event("71", "LEQ0000031:2", "SET_TEMPERATURE", 28.0);
  EXPECT_EQ(h.valueOf(t.object).value.real, 25.0);
  // The cap makes the object differ from what the device reported, so the device has to be told:
  // 28.0 came in, 25.0 goes out to the same address and datapoint.
  const auto records = commands(h);
  const CommandRecord* back = sentRecord(records);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->datapoint, "SET_TEMPERATURE");
  EXPECT_EQ(back->value.real, 25.0);
  EXPECT_EQ(back->address, "LEQ0000031:2");
  EXPECT_NE(h.syslogText().find("Sollwert auf Maximum begrenzt bei Objekt WOHNEN: 28.00 -> 25.00"),
            std::string::npos)
      << h.syslogText();
  // Within the cap: stored as the device's own, nothing goes back.
  h.event("71", "LEQ0000031:2", "SET_TEMPERATURE", 22.5);
  EXPECT_EQ(h.valueOf(t.object).value.real, 22.5);
  EXPECT_EQ(sentRecord(commands(h)), nullptr);
}

// Both objects start at 20.0 and get the same report of 0.0. Code 10010 keeps 20.0, while 10016
// accepts 0.0 as a real set point.
TEST(HeatingEvents, ASetPointOfZeroIsDroppedOnlyByTheWallThermostats) {
  HeatingHouse h;
  const ThermostatVars wall = h.addThermostat("WAND", 10010, "LEQ0000041:1", "SETPOINT");
  const ThermostatVars valve = h.addThermostat("VENTIL", 10016, "LEQ0000042:4", "SET_TEMPERATURE");
  h.event("71", "LEQ0000041:1", "SETPOINT", 0.0);
  h.event("71", "LEQ0000042:4", "SET_TEMPERATURE", 0.0);
  EXPECT_EQ(h.valueOf(wall.object).value.real, 20.0);
  EXPECT_EQ(h.valueOf(valve.object).value.real, 0.0);
}

TEST(HeatingEvents, AFaultReportOfTheValveDriveMarksALowBattery) {
  HeatingHouse h;
  const ThermostatVars valve = h.addThermostat("VENTIL", 10016, "LEQ0000042:4", "SET_TEMPERATURE");
  // The report does not set the flag directly but queues a further event, so the queue must be
  // processed before errorFlags is read.
  h.event("71", "LEQ0000042:4", "FAULT_REPORTING", 6);
  processEventQueue(h.interp());  // the status event it queued
  EXPECT_EQ(h.obj(valve.object).device->errorFlags & 4, 4);
  // Cleared by hand, so that the second half shows that a report of 2 sets no flag, rather than
  // seeing the one left by the 6.
  h.obj(valve.object).device->errorFlags = 0;
  h.event("71", "LEQ0000042:4", "FAULT_REPORTING", 2);
  processEventQueue(h.interp());
  EXPECT_EQ(h.obj(valve.object).device->errorFlags, 0);
}

TEST(HeatingEvents, FhtReportsSetTheirVariablesAndTheSetPoint) {
  HeatingHouse h;
  const std::int32_t fht = h.addTimedObject("FHT", ValueRecord::realValue(20.0));
  h.obj(fht).devCode = 10020;
  h.obj(fht).hdwTyp = 3;
  ClimateDeviceRecord r;
  // Variable 2 takes the window state and is a list value; the others hold reals. The loop must
  // finish before the record is assigned to the device below, since the extension holds its own
  // copy.
  for (std::size_t k = 0; k < r.q.size(); ++k)
    r.q[k] = h.addVariable("FHT.Q" + std::to_string(k),
                           k == 2 ? ValueRecord::list(0) : ValueRecord::realValue(0), fht);
  // The device is registered with the prefix "FHZ1:", while the events below name it by "1234"
  // alone.
  h.addDevice(fht, "FHZ1:1234", "SETPOINT", 2000, 12000).extension = r;
  struct Case {
    const char* key;
    XmlRpcValue value;
    std::int32_t q;
    double expected;
  };
  // For the window, 32 and 33 give 1 but 0 and 16 give 0, so neither a test for non-zero nor one
  // for exactly 32 would pass. The closing value 0 and the temperature 19.5 are needed again for
  // the composite text at the end.
  const Case cases[] = {
      {"WINOPEN", XmlRpcValue(32), 2, 1},          {"WINOPEN", XmlRpcValue(0), 2, 0},
      {"WINOPEN", XmlRpcValue(33), 2, 1},          {"WINOPEN", XmlRpcValue(16), 2, 0},
      {"TEMPERATURE", XmlRpcValue(19.5), 0, 19.5}, {"FHTMODE", XmlRpcValue(1.0), 3, 1},
      {"FHTVPOS", XmlRpcValue(45.0), 4, 45},       {"FHTCOMFTEMP", XmlRpcValue(21.0), 5, 21},
      {"FHTLOWTEMP", XmlRpcValue(17.0), 6, 17},
  };
  for (const Case& c : cases) {
    h.event("10070", "1234", c.key, c.value);
    const ValueRecord& v = h.var(r.q[static_cast<std::size_t>(c.q)]).value;
    EXPECT_DOUBLE_EQ(v.type == ValueType::Real ? v.real : static_cast<double>(v.number), c.expected) << c.key;
  }
  h.event("10070", "1234", "FHTKOFFER", 3.0);
  // Read from the device's extension, not from the local r, which the event cannot change.
  EXPECT_EQ(std::get<ClimateDeviceRecord>(h.obj(fht).device->extension).workG, 3);
  h.event("10070", "1234", "SETPOINT", 22.5);
  EXPECT_EQ(h.valueOf(fht).value.real, 22.5);
  // The set point goes out with the FHT's composite text.
  const auto records = commands(h);
  ASSERT_FALSE(records.empty());
  // The parts are the set point 22.50, then 19.50, 0 and 1.00 as left in variables 0, 2 and 3 by
  // the table, then the 3 from FHTKOFFER.
  EXPECT_EQ(records.front().value.text.value_or(""), "22.50%19.50%0%1.00%3");
}

TEST(HeatingEvents, EnOceanRoomUnitsTakeTemperatureAndSetPointFromOneTelegram) {
  HeatingHouse h;
  h.state.config.coolingMaximum = 25.0;
  struct Case {
    std::int32_t devCode;
    std::int32_t telegram;
    double temperature, setPoint;
  };
  // Each telegram packs the raw temperature above bit 16 and the raw set point below it; 128 gives
  // 128 * 0.1569 = 20.08 degrees. Code 10065 scales the set point the same way, so 200 would be
  // 31.38 and is capped at 25.0. Code 10060 does not scale it: 100 gives 22.0 and 99 gives 18.0.
  const Case cases[] = {
      {10060, (128 << 16) | 100, 128 * 0.1569, 22.0},
      {10060, (100 << 16) | 99, 100 * 0.1569, 18.0},
      {10065, (130 << 16) | 120, 130 * 0.1569, 120 * 0.1569},
      {10065, (130 << 16) | 200, 130 * 0.1569, 25.0},  // capped
  };
  std::vector<ThermostatVars> units;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string address = "FF0" + std::to_string(i);
    units.push_back(h.addThermostat("RAUM" + std::to_string(i), cases[i].devCode, address, "A5"));
    h.obj(units.back().object).device->sysId = 14000;
  }
  // A second loop, so that all four units exist before the first telegram and each must be found
  // by its own address.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    h.send("enoevent", params("2110Q1Q2", "FF0" + std::to_string(i), "A5", 0, cases[i].telegram, 0));
    // Products with 0.1569 are not exact in binary, hence the tolerance instead of equality.
    EXPECT_NEAR(h.var(units[i].p0).value.real, cases[i].temperature, 1e-9) << i;
    EXPECT_NEAR(h.valueOf(units[i].object).value.real, cases[i].setPoint, 1e-9) << i;
  }
}

TEST(HeatingEvents, ClientSetPoints) {
  HeatingHouse h;
  h.state.config.manualModeSeconds = 1800;
  const ThermostatVars t = h.addThermostat("KUECHE", 10011, "LEQ0000051:2", "SET_TEMPERATURE");
  // A visualisation (slot 0) sets 22.5.
  h.client(11, t.object, "0", ValueRecord::textValue("22.5"));
  EXPECT_EQ(h.valueOf(t.object).value.real, 22.5);
  EXPECT_EQ(h.var(t.p2).value.real, 22.5);
  EXPECT_EQ(h.roomOf(t.object).modeB, 2);
  // modeA and modeB record where the set point came from: both are 2 after this client, and modeB
  // becomes 5 after the app below.
  EXPECT_EQ(h.roomOf(t.object).modeA, 2);
  EXPECT_EQ(h.roomOf(t.object).workC, 22.5);
  const auto records = commands(h);
  const CommandRecord* sent = sentRecord(records);
  ASSERT_NE(sent, nullptr);
  EXPECT_EQ(sent->value.real, 22.5);
  EXPECT_EQ(h.roomOf(t.object).workF, 22.5);

  // An app's heating/cooling text: the set point variable takes the
  // heating value; the object follows as the manual window allows.
  h.client(5, t.object, "SETPOINT2", ValueRecord::textValue("21.5/24/N"));
  EXPECT_EQ(h.var(t.p2).value.real, 21.5);
  EXPECT_EQ(h.roomOf(t.object).modeB, 5);
  EXPECT_EQ(h.valueOf(t.object).value.real, 21.5);

  // An app's set point while the device's own change is fresh is held back.
  h.event("71", "LEQ0000051:2", "SET_TEMPERATURE", 19.0);
  // Precondition for the next step: the device's 19.0 was taken as its own change. Without it the
  // held-back check would prove nothing.
  ASSERT_EQ(h.roomOf(t.object).modeA, 1);
  h.client(5, t.object, "SETPOINT", ValueRecord::realValue(23.0));
  // The two part here: the variable takes the requested 23.0, while the object stays at the
  // device's 19.0.
  EXPECT_EQ(h.var(t.p2).value.real, 23.0);
  EXPECT_EQ(h.valueOf(t.object).value.real, 19.0);
  EXPECT_EQ(h.roomOf(t.object).modeA, 1);
  // Other keys of a client are dropped.
  h.client(5, t.object, "MODE", ValueRecord::realValue(23.0));
  EXPECT_EQ(h.var(t.p2).value.real, 23.0);
}

}  // namespace
}  // namespace engine::services::testing

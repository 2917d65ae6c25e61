// The room control's decisions, the forwarding of a room's set point to
// its thermostats, and the statements $TEMPREDUCTION and $REFRESHROOMTS.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/interp/RoomClimate.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Checks how a room's temperature turns into valve positions and set points. The decision tests
// build a Room, whose object reaches its measured value, cooling variable and actuators through
// numbers kept in its device records, call roomTemperatureControl with a reading and the one
// before, and then look at the actuators. The set point tests build their objects by hand and list
// the thermostats of a room in its signal info slots, which setRoomThermostats and the statements
// follow. Actuator values are input as well as result, since the decision depends on whether the
// valve is open.
std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}

// A room thermostat with its measured-value link, heating and cooling
// actuators, and the room's cooling enable variable.
struct Room {
  // The Room keeps a reference to the House, so the House must be declared first and outlive it.
  explicit Room(House& h, std::int32_t devCode = 10011) : house(h) {
    object = h.addObject("RAUM", ValueRecord::realValue(21.0));
    measured = h.addVariable("RAUM.IST", ValueRecord::realValue(0.0), object);
    coolEnable = h.addVariable("RAUM.KUEHLEN", ValueRecord::integer(0), object);
    heater = h.addObject("HEIZEN", ValueRecord::list(0));
    cooler = h.addObject("KUEHLEN", ValueRecord::list(0));
    ObjectRecord& o = h.obj(object);
    o.devCode = devCode;
    o.device = std::make_unique<DeviceRecord>();
    o.device->owner = &o;
    RoomClimateRecord r;
    r.p0 = measured;
    r.linkVarB = coolEnable;
    // The record is copied into the device; later changes must go through record(), which returns
    // a reference to that copy.
    o.device->extension = r;
    EhRecord eh;
    eh.e0 = heater;
    eh.e1 = cooler;
    o.device->ehRecord = eh;
    o.ehPresent = 1;
  }
  RoomClimateRecord& record() { return std::get<RoomClimateRecord>(house.obj(object).device->extension); }
  EhRecord& eh() { return *house.obj(object).device->ehRecord; }
  std::int64_t heating() { return house.valueOf(heater).value.number; }
  std::int64_t cooling() { return house.valueOf(cooler).value.number; }

  House& house;
  std::int32_t object, measured, coolEnable, heater, cooler;
};

TEST(RoomClimate, HeatingDecisions) {
  struct Case {
    const char* what;
    double previous, measured;
    int on;
    // Temperature at the last switching. With 20.8, a reading of 20.7 is too near to switch on
    // again, while 20.55, a quarter of a degree away, does.
    double lastSwitch;
    int expected;
  };
  // Set point 21.0, band -0.2 / +0.2.
  const Case cases[] = {
      {"on, rising into the band", 20.7, 20.8, 1, 0, 0},
      {"on, falling in the band", 20.9, 20.85, 1, 0, 1},
      {"on, above the band", 21.3, 21.25, 1, 0, 0},
      {"off, falling into the band", 21.3, 21.2, 0, 0, 1},
      {"off, rising in the band", 20.9, 21.0, 0, 0, 0},
      {"off, below the band", 20.5, 20.7, 0, 0, 1},
      {"off, just switched off nearby", 20.8, 20.7, 0, 20.8, 0},
      {"off, the switching value left behind", 20.6, 20.55, 0, 20.8, 1},
      {"on, a sensor reading below 6", 20.0, 0.5, 1, 0, 0},
  };
  // A new House for each case, so that no valve position or switching value carries over. The
  // direction decides inside the band of 20.8 to 21.2: an open valve closes at 20.8 when the room
  // is warming, and a closed one opens at 21.2 when it is cooling down.
  for (const Case& c : cases) {
    House h;
    Room room(h);
    Interpreter& it = h.interp();
    h.valueOf(room.heater).value.number = c.on;
    room.record().control.lastSwitch = c.lastSwitch;
    // The current reading comes before the previous one, the other way round than in Case.
    roomTemperatureControl(it, h.obj(room.object), room.record(), c.measured, c.previous);
    EXPECT_EQ(room.heating(), c.expected) << c.what;
  }
}

TEST(RoomClimate, ProfilesHeatingSwitchAndCooling) {
  {
    // A profile whose off offset lies above its on offset: plain hysteresis.
    House h;
    Room room(h);
    // The off offset comes first: with the set point 21.0 the valve opens at 20.7 and closes at
    // 21.5. In between it keeps its position, so 20.8 leaves it closed and 21.2 leaves it open.
    h.state.config.heatingProfiles[0] = {0.5, -0.3};
    // Profile numbers count from 1, so 1 picks heatingProfiles[0].
    room.eh().e2 = 1;
    Interpreter& it = h.interp();
    ObjectRecord& o = h.obj(room.object);
    // The steps share one room and must stay in this order, as each starts from the valve position
    // the last one left.
    const std::pair<double, int> steps[] = {{20.8, 0}, {20.7, 1}, {21.2, 1}, {21.5, 0}, {21.0, 0}};
    for (const auto& [m, expected] : steps) {
      roomTemperatureControl(it, o, room.record(), m, 0.0);
      EXPECT_EQ(room.heating(), expected) << m;
    }
  }
  {
    // A heating switch object at 0 closes an open valve.
    House h;
    Room room(h);
    const std::int32_t heatSwitch = h.addObject("HEIZPERIODE", ValueRecord::list(0));
    h.state.special.heating.store(heatSwitch);
    h.valueOf(room.heater).value.number = 1;
    // At 19.0, two degrees under the set point, the room would call for heat; the switch at 0
    // overrides that.
    roomTemperatureControl(h.interp(), h.obj(room.object), room.record(), 19.0, 19.5);
    EXPECT_EQ(room.heating(), 0);
  }
  {
    // Cooling by the cooling switch; the room's own floor "CCMINT=".
    House h;
    Room room(h);
    const std::int32_t coolSwitch = h.addObject("KUEHLPERIODE", ValueRecord::list(1));
    const std::int32_t heatSwitch = h.addObject("HEIZPERIODE", ValueRecord::list(0));
    h.state.special.cooling.store(coolSwitch);
    h.state.special.heating.store(heatSwitch);
    // The floor counts just for rooms whose cooling variable is 1. That variable is still 0 in the
    // next two calls, so 21.5 is cooled towards the set point 21.0 although it lies below 22.
    h.state.config.coolingMinimum = 22.0;
    Interpreter& it = h.interp();
    ObjectRecord& o = h.obj(room.object);
    roomTemperatureControl(it, o, room.record(), 21.5, 21.4);
    EXPECT_EQ(room.cooling(), 1);
    roomTemperatureControl(it, o, room.record(), 20.7, 20.9);
    EXPECT_EQ(room.cooling(), 0);
    h.var(room.coolEnable).value.number = 1;  // this room stops at 22
    roomTemperatureControl(it, o, room.record(), 21.5, 21.4);
    EXPECT_EQ(room.cooling(), 0);
    // 22.5 lies above both the set point and the floor, so the cooling starts again.
    roomTemperatureControl(it, o, room.record(), 22.5, 21.5);
    EXPECT_EQ(room.cooling(), 1);
    // In manual mode the cooling stops.
    room.record().modeA = 1;
    room.record().modeB = 5;
    // 23.0 would keep the cooling running, so the stop comes from the two mode values.
    roomTemperatureControl(it, o, room.record(), 23.0, 22.5);
    EXPECT_EQ(room.cooling(), 0);
    EXPECT_EQ(room.heating(), 0);
  }
  {
    // Heating and cooling both called for: the heating decision wins.
    House h;
    Room room(h);
    const std::int32_t coolSwitch = h.addObject("KUEHLPERIODE", ValueRecord::list(1));
    h.state.special.cooling.store(coolSwitch);
    h.obj(room.object).valueVar->value.real = 21.0;
    h.state.config.heatingProfiles[1] = {-0.5, -1.0};  // cooling from 20.0 up
    // e3 picks the cooling profile as e2 picks the heating one, again counted from 1.
    room.eh().e3 = 2;
    // 20.5 is under the heating band, which begins at 20.8, and also above the 20.0 where this
    // profile starts cooling.
    roomTemperatureControl(h.interp(), h.obj(room.object), room.record(), 20.5, 20.7);
    EXPECT_EQ(room.heating(), 1);
    EXPECT_EQ(room.cooling(), 0);
  }
}

TEST(RoomClimate, TheLastSwitchingTimeOfARoomRunsItsControl) {
  House h;  // 10:00
  Room room(h);
  // Against 17.0 the measured 19.0 needs no heat. The heater can open just because the table's
  // 06:00 entry, the last one before 10:00, first raises the set point to 21.0 and the control
  // then runs with it.
  h.valueOf(room.object).value.real = 17.0;
  h.var(room.measured).value.real = 19.0;
  h.obj(room.object).timeTable = {TimeTableEntry{127, 6 * 3600, 0, ValueRecord::realValue(21.0)}};
  EXPECT_EQ(h.runCode("B1 25 04 08 " + ref(room.object) + " FF"), 1);
  EXPECT_EQ(h.valueOf(room.object).value.real, 21.0);
  EXPECT_EQ(room.heating(), 1);
}

TEST(RoomClimate, ARoomSetPointGoesToItsThermostatsNeverBelowTheirOffValue) {
  House h;
  // Files and logging must be on before the calls, since the test reads the message about the
  // raised set point from the log at the end.
  h.enableFiles();
  h.state.log.setLoggingOn(true);
  h.state.log.setLevel(3);
  const std::int32_t room = h.addObject("RAUM", ValueRecord::realValue(21.0));
  const std::int32_t wall = h.addObject("WAND", ValueRecord::realValue(20.0));
  const std::int32_t valve = h.addObject("VENTIL", ValueRecord::realValue(20.0));
  const std::int32_t plain = h.addObject("OHNE", ValueRecord::realValue(20.0));
  // The device code decides the off value: 10010 has 6.0, while 10011 and 10016 have 4.5.
  h.obj(room).devCode = 10011;
  h.obj(wall).devCode = 10010;
  h.obj(valve).devCode = 10016;
  h.obj(plain).devCode = 10011;
  SignalInfoSlot slot;
  slot.count = 3;
  slot.values[0] = wall;
  slot.values[1] = valve;
  slot.values[2] = 999;  // no such object
  h.obj(room).signalInfoCount = 1;
  h.obj(room).signalInfos = {slot};
  Interpreter& it = h.interp();

  // The first set point goes to the room and its thermostats, the second to the thermostats alone;
  // -1.0 means that none is given.
  setRoomThermostats(it, 1, h.obj(room), 22.0, -1.0, 0.0, false, false, 1);
  EXPECT_EQ(h.valueOf(room).value.real, 22.0);
  EXPECT_EQ(h.valueOf(wall).value.real, 22.0);
  EXPECT_EQ(h.valueOf(valve).value.real, 22.0);
  // A lower second set point goes to the thermostats only.
  setRoomThermostats(it, 1, h.obj(room), -1.0, 17.0, 0.0, false, false, 1);
  EXPECT_EQ(h.valueOf(room).value.real, 22.0);
  EXPECT_EQ(h.valueOf(wall).value.real, 17.0);
  // "Off": each thermostat gets its own off value, the room at least its own.
  setRoomThermostats(it, 1, h.obj(room), 0.0, -1.0, 0.0, false, false, 1);
  EXPECT_EQ(h.valueOf(room).value.real, 4.5);
  EXPECT_EQ(h.valueOf(wall).value.real, 6.0);
  EXPECT_EQ(h.valueOf(valve).value.real, 4.5);
  EXPECT_NE(h.syslogText().find("Sollwert auf Absenkwert angehoben bei Objekt RAUM: 0.00 -> 4.50"),
            std::string::npos)
      << h.syslogText();
  // Objects without "&SI" entries are left alone.
  setRoomThermostats(it, 1, h.obj(plain), 25.0, -1.0, 0.0, false, false, 1);
  EXPECT_EQ(h.valueOf(plain).value.real, 20.0);
}

TEST(RoomClimate, TemperatureReductionAndRefreshStatements) {
  House h;
  const std::int32_t room = h.addObject("RAUM", ValueRecord::realValue(21.0));
  const std::int32_t wall = h.addObject("WAND", ValueRecord::realValue(21.0));
  const std::int32_t plain = h.addObject("LAMPE", ValueRecord::list(0));
  const std::int32_t heatSwitch = h.addObject("HEIZPERIODE", ValueRecord::list(1));
  for (std::int32_t o : {room, wall}) {
    h.obj(o).devCode = 10011;
    h.obj(o).device = std::make_unique<DeviceRecord>();
    h.obj(o).device->owner = &h.obj(o);
    RoomClimateRecord r;
    r.p0 = -1;
    // workC is the set point for heating. workD differs from it, so a mix-up of the two would show
    // in the refresh below.
    r.workC = 20.5;
    r.workD = 24.0;
    h.obj(o).device->extension = r;
  }
  SignalInfoSlot slot;
  slot.count = 1;
  slot.values[0] = wall;
  h.obj(room).signalInfoCount = 1;
  h.obj(room).signalInfos = {slot};

  // $TEMPREDUCTION RAUM,18 lowers the thermostats; a higher value does not.
  EXPECT_EQ(h.runCode("B1 B0 04 08 " + ref(room) + " 2C 01 01 12 FF"), 1);
  EXPECT_EQ(h.valueOf(wall).value.real, 18.0);
  EXPECT_EQ(h.valueOf(room).value.real, 21.0);
  // Hex 19 is 25, above the 18 the wall now has, so nothing changes, yet the statement still
  // returns 1.
  EXPECT_EQ(h.runCode("B1 B0 04 08 " + ref(room) + " 2C 01 01 19 FF"), 1);
  EXPECT_EQ(h.valueOf(wall).value.real, 18.0);
  // An object without thermostats is accepted too; an object number that does not exist gives the
  // error -9046.
  EXPECT_EQ(h.runCode("B1 B0 04 08 " + ref(plain) + " 2C 01 01 12 FF"), 1);
  EXPECT_EQ(h.runCode("B1 B0 04 08 {999} 2C 01 01 12 FF"), -9046);

  // $REFRESHROOMTS: heating takes the heating set points, neither switch 0.
  h.state.special.heating.store(heatSwitch);
  EXPECT_EQ(h.runCode("B1 B2 FF"), 1);
  EXPECT_EQ(h.valueOf(room).value.real, 20.5);
  EXPECT_EQ(h.valueOf(wall).value.real, 20.5);
  // No cooling switch is stored, so with the heating switch at 0 neither season holds and the
  // refresh hands out 0 in place of 20.5.
  h.valueOf(heatSwitch).value.number = 0;
  EXPECT_EQ(h.runCode("B1 B2 FF"), 1);
  EXPECT_EQ(h.valueOf(wall).value.real, 0.0);
  EXPECT_EQ(h.valueOf(room).value.real, 4.5) << "the room never below its off value";
}

}  // namespace
}  // namespace engine::interp::testing

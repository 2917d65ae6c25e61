/*
 * Turns set points and measured temperatures into switching of heating and cooling actuators, and
 * passes set points on to thermostats. Each control pass builds a fresh Control from the object,
 * fills in the enable flags and bands, and lets applyControl decide and switch. What lasts between
 * passes is the RoomControlState in the device record, whose lastSwitch damps the heating.
 * setRoomThermostats stores set points first and runs the control afterwards, because the control
 * reads the set point back from the object.
 */
#include "engine/core/interp/RoomClimate.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <variant>

#include "engine/core/interp/ValueChange.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::interp {

namespace {

constexpr double kDefaultBand = 0.2;
constexpr double kLowestMeasured = 6.0;
constexpr char kMsgRaisedToOff[] = "RC1 - Sollwert auf Absenkwert angehoben bei Objekt ";

struct Band {
  double lower = -kDefaultBand;
  double upper = kDefaultBand;
};

// Profile n of "HEATPR=" (1 to 7); the default band otherwise.
Band profileBand(const Interpreter& it, std::int32_t n) {
  // Profiles count from 1, so n = 1 reads entry 0. An index of 0 or one past the configured list
  // gives the default band of 0.2 either side.
  if (n < 1 || n > static_cast<std::int32_t>(it.state.config.heatingProfiles.size())) return {};
  const auto& p = it.state.config.heatingProfiles[static_cast<std::size_t>(n - 1)];
  return {p.first, p.second};
}

// Null when the index names no object, an object without a value variable, or the room itself,
// whose value is the set point and must not be overwritten by a switch state. A non-null result
// can therefore be read through valueVar without another check.
ObjectRecord* actuatorOf(Interpreter& it, const ObjectRecord& room, std::int32_t index) {
  ObjectRecord* a = it.tables.object(index);
  return a && a != &room && a->valueVar ? a : nullptr;
}

bool isOn(const ObjectRecord* a) {
  return a && a->valueVar->value.number != 0;
}

void switchTo(Interpreter& it, ObjectRecord* a, bool on) {
  // Stores only on a real change, so repeated passes with the same decision cause no further
  // stores. A missing actuator is skipped here, which lets applyControl call this for both.
  if (!a || isOn(a) == on) return;
  setObjectValue(it, *a->valueVar, ValueRecord::list(on ? 1 : 0), kSourceRoomControl, false,
                 kSourceRoomControl);
}

// The special object's value is 1.
bool objectIsOne(const Interpreter& it, std::int32_t index) {
  const ObjectRecord* o = it.tables.object(index);
  // A Real must also equal 1.0 exactly, so 1.4 does not count as one although its integer part is
  // 1.
  return o && o->valueVar && static_cast<std::int32_t>(o->valueVar->value.number) == 1 &&
         (o->valueVar->value.type != ValueType::Real || o->valueVar->value.real == 1.0);
}

bool variableIsOne(const Interpreter& it, std::int32_t index) {
  const VariableRecord* v = it.tables.variable(index);
  return v && realOf(v->value) == 1.0;
}

struct Control {
  ObjectRecord* heater = nullptr;
  ObjectRecord* cooler = nullptr;
  Band heat;
  Band cool;
  bool heatEnabled = true;
  bool coolEnabled = false;
  bool manual = false;
  bool coolFloor = false;  // cooling stops at "CCMINT="
  double setPoint = 0.0;
};

// The heating decision: on or off for the measured value.
bool heatingDecision(const Control& c, RoomControlState& st, double measured, double previous) {
  const bool on = isOn(c.heater);
  if (!c.heatEnabled) return false;
  // lastSwitch holds the measured value at the last change, and 0.0 means no hold. After a change
  // at 20.5 the state is kept at 20.6, while 20.8 is more than 0.2 away and frees the decision
  // again.
  if (st.lastSwitch != 0.0 && std::abs(measured - st.lastSwitch) > kDefaultBand) st.lastSwitch = 0.0;
  const double low = c.setPoint + c.heat.lower;
  const double high = c.setPoint + c.heat.upper;
  if (c.heat.lower < c.heat.upper) {
    if (st.lastSwitch != 0.0) return on;
    bool next = on;
    // The trend switches early, inside the band. With set point 21 and the default band (20.8 to
    // 21.2), a running heater goes off when the value rises from 20.7 to 20.9, and an idle one
    // goes on when it falls from 21.3 to 21.1. Outside the band the trend no longer matters. A
    // previous value of 0 counts as rising.
    if (on && ((measured > previous && measured >= low) || measured > high)) next = false;
    if (!on && ((measured < previous && measured <= high) || measured < low)) next = true;
    if (next != on) st.lastSwitch = measured;
    return next;
  }
  // Reached when the lower offset is not below the upper one; trend and hold play no part then.
  // Offsets 0.3 and -0.3 at set point 21 switch off from 21.3 up, on from 20.7 down, and keep the
  // state in between. With equal offsets the off test comes first and wins at the boundary.
  if (measured >= low) return false;
  if (measured <= high) return true;
  return on;
}

bool coolingDecision(const Interpreter& it, const Control& c, double measured) {
  const bool on = isOn(c.cooler);
  if (!c.coolEnabled || c.manual) return false;
  const double floor = it.state.config.coolingMinimum;
  // Plain hysteresis without trend or hold: at set point 24 and the default band, cooling starts
  // above 24.2 and stops once the value is down to 23.8. With coolFloor set it also stops at the
  // configured minimum and does not start until the value is above it.
  if (on && (measured <= c.setPoint + c.cool.lower || (c.coolFloor && measured <= floor))) return false;
  if (!on && measured > c.setPoint + c.cool.upper && (measured > floor || !c.coolFloor)) return true;
  return on;
}

void applyControl(Interpreter& it, const Control& c, RoomControlState& st, double measured, double previous) {
  // Callers pass 0 as previous after a set point change; dropping the hold lets the new set point
  // act at once.
  if (previous == 0.0) st.lastSwitch = 0.0;
  bool heat = c.heater ? heatingDecision(c, st, measured, previous) : false;
  bool cool = c.cooler ? coolingDecision(it, c, measured) : false;
  // Also covers a measured variable that does not exist: variableReal gives 0.0 for it, which
  // would otherwise look like a very cold room and start the heating.
  if (measured < kLowestMeasured) heat = cool = false;
  // Never heat and cool at once: the heating decision wins.
  if (heat && cool) cool = false;
  switchTo(it, c.heater, heat);
  switchTo(it, c.cooler, cool);
}

// Set point, actuators and bands only; the enable flags keep their defaults until the caller sets
// them. Without an "EH=" record both actuators stay null and applyControl switches nothing.
Control controlOf(Interpreter& it, const ObjectRecord& o) {
  Control c;
  c.setPoint = realOf(o.valueVar->value);
  if (o.device && o.device->ehRecord) {
    const EhRecord& eh = *o.device->ehRecord;
    c.heater = actuatorOf(it, o, eh.e0);
    c.cooler = actuatorOf(it, o, eh.e1);
    c.heat = profileBand(it, eh.e2);
    c.cool = profileBand(it, eh.e3);
  }
  return c;
}

}  // namespace

double realOf(const ValueRecord& v) {
  switch (v.type) {
    case ValueType::Real:
      return v.real;
    case ValueType::Text:
    case ValueType::None:
      return 0.0;
    default:
      return static_cast<double>(static_cast<std::int32_t>(v.number));
  }
}

double variableReal(const Interpreter& it, std::int32_t index) {
  const VariableRecord* v = it.tables.variable(index);
  return v ? realOf(v->value) : 0.0;
}

// Lower bound for the stores in setRoomThermostats, by device code.
double offSetPoint(std::int32_t devCode) {
  if (devCode == devcode::kThermostatSetPoint) return 6.0;
  if (devCode == devcode::kThermostatSetPointTemperature || devCode == devcode::kWallThermostat) return 5.0;
  return 4.5;
}

bool isRoomCode(std::int32_t devCode) {
  return devcode::isRoom(devCode);
}

void roomTemperatureControl(Interpreter& it, ObjectRecord& o, RoomClimateRecord& room, double measured,
                            double previous) {
  if (!o.valueVar) return;
  Control c = controlOf(it, o);
  const std::int32_t heatingObject = it.state.special.heating.load();
  const std::int32_t coolingObject = it.state.special.cooling.load();
  // An existing special object decides alone. Without one, heating follows linkVarA and is enabled
  // if that variable does not exist, whereas cooling needs heating to be disabled and linkVarB to
  // be 1.
  if (it.tables.object(heatingObject))
    c.heatEnabled = objectIsOne(it, heatingObject);
  else
    c.heatEnabled = !it.tables.variable(room.linkVarA) || variableIsOne(it, room.linkVarA);
  if (it.tables.object(coolingObject))
    c.coolEnabled = objectIsOne(it, coolingObject);
  else
    c.coolEnabled = !c.heatEnabled && variableIsOne(it, room.linkVarB);
  // Taken from linkVarB even when a special object has decided about cooling.
  c.coolFloor = variableIsOne(it, room.linkVarB);
  // Blocks cooling only; heatingDecision does not look at it. endManualModes uses the same
  // condition to find rooms in manual mode.
  c.manual = room.modeA == 1 && room.modeB > 1;
  applyControl(it, c, room.control, measured, previous);
}

void roomTemperatureControl2(Interpreter& it, ObjectRecord& o, ClimateDeviceRecord& fht, double measured,
                             double previous) {
  if (!o.valueVar) return;
  Control c = controlOf(it, o);
  // Replaces the profile bands that controlOf has read. At set point 21 heating works between 20.8
  // and 21.1, cooling between 20.9 and 21.2.
  c.heat = {-0.2, 0.1};
  c.cool = {-0.1, 0.2};
  const std::int32_t heatingObject = it.state.special.heating.load();
  const std::int32_t coolingObject = it.state.special.cooling.load();
  // A missing special object enables heating but leaves cooling off; link variables are not
  // consulted here.
  c.heatEnabled = !it.tables.object(heatingObject) || objectIsOne(it, heatingObject);
  c.coolEnabled = it.tables.object(coolingObject) && objectIsOne(it, coolingObject);
  applyControl(it, c, fht.control, measured, previous);
}

namespace {

// The room control of one object after its set point changed.
void controlAfterSetPoint(Interpreter& it, ObjectRecord& o, double measured) {
  // Picks the control by the kind of device record; other kinds are left alone. A measured value
  // of 0 or below means none was given, so the device's own variable is read.
  if (!o.ehPresent || !o.device) return;
  if (auto* room = std::get_if<RoomClimateRecord>(&o.device->extension)) {
    roomTemperatureControl(it, o, *room, measured > 0.0 ? measured : variableReal(it, room->p0), 0.0);
  } else if (auto* fht = std::get_if<ClimateDeviceRecord>(&o.device->extension)) {
    roomTemperatureControl2(it, o, *fht, measured > 0.0 ? measured : variableReal(it, fht->q[0]), 0.0);
  }
}

void logRaised(Interpreter& it, const ObjectRecord& o, double from, double to) {
  char buf[64];
  std::snprintf(buf, sizeof buf, ": %.2f -> %.2f", from, to);
  it.state.log.writeLog(2, kMsgRaisedToOff, it.objectName(&o) + buf);
}

}  // namespace

void setRoomThermostats(Interpreter& it, int source, ObjectRecord& room, double setPoint, double second,
                        double measured, bool force, bool control, int origin) {
  if (room.signalInfoCount <= 0 || !room.valueVar) return;
  if (setPoint >= 0.0) {
    double v = setPoint;
    // Only room codes are raised, and the change is logged: 4.0 for a kThermostatSetPoint object
    // is stored as 6.0.
    if (isRoomCode(room.devCode) && v < offSetPoint(room.devCode)) {
      logRaised(it, room, v, offSetPoint(room.devCode));
      v = offSetPoint(room.devCode);
    }
    setObjectValue(it, *room.valueVar, ValueRecord::realValue(v), source, force, origin);
  }
  // Read after the store above, so the thermostats follow the raised value. A second set point of
  // 0 or more takes its place and leaves the room's own value alone.
  const double target = second >= 0.0 ? second : realOf(room.valueVar->value);
  for (const auto& slot : room.signalInfos) {
    if (!slot) continue;
    // At most eight indexes are read from a slot, whatever its count says.
    for (std::int32_t k = 0; k < slot->count && k < 8; ++k) {
      ObjectRecord* t = it.tables.object(slot->values[k]);
      if (!t || t == &room || !t->valueVar) continue;
      const double off = offSetPoint(t->devCode);
      // Each thermostat has its own lower bound: a target of 4.5 becomes 5.0 for a wall
      // thermostat.
      const double v = target < off ? off : target;
      setObjectValue(it, *t->valueVar, ValueRecord::realValue(v), source, force, origin);
      // The 0.0 makes each thermostat use its own measured variable; the value passed in belongs
      // to the room and is used only for the room's control below.
      if (control) controlAfterSetPoint(it, *t, 0.0);
    }
  }
  if (control) controlAfterSetPoint(it, room, measured);
}

void followRoomSetPoint(Interpreter& it, ObjectRecord& o, int origin) {
  if (!isRoomCode(o.devCode) || !o.device || !o.valueVar) return;
  // The room's current value is passed as its new set point, so it goes through the lower bound
  // and on to the thermostats, and the control runs there. Rooms without entries need only the
  // control below.
  if (o.signalInfoCount > 0) {
    setRoomThermostats(it, kSourceProgram, o, realOf(o.valueVar->value), -1.0, 0.0, false, true, origin);
    return;
  }
  const bool controlled = devcode::isRoomControlThermostat(o.devCode);
  auto* room = std::get_if<RoomClimateRecord>(&o.device->extension);
  if (controlled && o.ehPresent && room)
    roomTemperatureControl(it, o, *room, variableReal(it, room->p0), 0.0);
}

void endManualModes(Interpreter& it) {
  const std::int64_t now = it.localNow();
  const std::int64_t limit = it.state.config.manualModeSeconds;
  for (auto& slot : it.tables.objects) {
    ObjectRecord* o = slot.get();
    if (!o || !isRoomCode(o->devCode) || !o->device || !o->valueVar) continue;
    auto* room = std::get_if<RoomClimateRecord>(&o->device->extension);
    if (!room || room->modeA != 1 || room->modeB <= 1) continue;
    // Without a change time the manual set point counts as set at 0, so it normally has expired.
    const std::int64_t changed = o->changeTimeVar ? o->changeTimeVar->value.number : 0;
    if (now - changed <= limit) continue;
    const VariableRecord* saved = it.tables.variable(room->p2);
    const double v = saved ? realOf(saved->value) : room->workB;
    // The mode goes back before the value is checked: a negative saved value ends the manual mode
    // but leaves the set point as it is.
    room->modeA = room->modeB;
    if (v < 0.0) continue;
    room->workC = v;
    // workC and workD are the set points refreshRoomSetPoints picks for heating and for cooling. A
    // value of 5.0 reaches workC only, so workD keeps its last value above 6.0.
    if (v > 6.0) room->workD = v;
    // Both branches store v; rooms with entries also forward it and run the control.
    if (o->signalInfoCount > 0)
      setRoomThermostats(it, kSourceProgram, *o, v, -1.0, 0.0, false, true, kOriginPeriodic);
    else
      setObjectValue(it, *o->valueVar, ValueRecord::realValue(v), kSourceProgram, false, kOriginPeriodic);
  }
}

}  // namespace engine::interp

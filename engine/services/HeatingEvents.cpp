/*
 * Applies thermostat values from two sides. For device events, thermostatFamilyStep picks the step
 * of the device family, which stores readings in their linked variables; it returns false where
 * the event's set point is still to be stored, which thermostatFinalStore does. For client events,
 * applyThermostatClientEvent works out the set point and passes it to the object or its room
 * group. Both sides share the device's climate record: the set point and mode noted there by a
 * device event decide whether a later client event may replace it.
 */
#include "engine/services/HeatingEvents.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/interp/DeviceEvents.h"
#include "engine/core/interp/RoomClimate.h"
#include "engine/core/interp/ValueChange.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

using interp::realOf;
using interp::variableReal;

constexpr std::int64_t kEchoWindow = 181;
constexpr std::int32_t kLowBatteryFault = 6;
constexpr std::int32_t kLowBatteryStatus = 4;
constexpr std::int32_t kWindowOpenBit = 32;
constexpr double kEnOceanStep = 0.1569;
// Greatest number of characters read from one field of a SETPOINT2 text.
constexpr std::size_t kSetPoint2Field = 14;
constexpr char kMsgCapped[] = "RC2 - Sollwert auf Maximum begrenzt bei Objekt ";

// Selects one of the variable indices in a RoomClimateRecord; linkOf resolves it.
enum class Link { P0, P1, P5, P6, P7, P8 };

// Ties a device's value key to the variable that receives it. With roomControl set, the value also
// goes to the room temperature control before it is stored.
struct KeyLink {
  const char* key;
  Link link;
  bool roomControl;
};

// The set point key stands apart from the others because it is not stored through a link but goes
// on to thermostatFinalStore.
struct Thermostat {
  const char* setPointKey;
  std::vector<KeyLink> keys;
};

// homeMaticStep uses the result without a null test, so every code that isHomeMaticThermostat
// accepts needs a case here. The tables are static, so the pointers stay valid.
const Thermostat* thermostatOf(std::int32_t devCode) {
  static const Thermostat t10010{"SETPOINT",
                                 {{"TEMPERATURE", Link::P0, true}, {"HUMIDITY", Link::P1, false}}};
  static const Thermostat t10011{"SET_TEMPERATURE",
                                 {{"ACTUAL_TEMPERATURE", Link::P0, true},
                                  {"ACTUAL_HUMIDITY", Link::P1, false},
                                  {"CONTROL_MODE", Link::P6, false},
                                  {"BATTERY_STATE", Link::P7, false}}};
  static const Thermostat t10012{"SET_POINT_TEMPERATURE",
                                 {{"ACTUAL_TEMPERATURE", Link::P0, true},
                                  {"HUMIDITY", Link::P1, false},
                                  {"OPERATING_VOLTAGE", Link::P7, false},
                                  {"SET_POINT_MODE", Link::P6, false}}};
  static const Thermostat t10014{"SET_POINT_TEMPERATURE",
                                 {{"ACTUAL_TEMPERATURE", Link::P0, true},
                                  {"HUMIDITY", Link::P1, false},
                                  {"STATE", Link::P8, false},
                                  {"SET_POINT_MODE", Link::P6, false}}};
  // In this table and the next the temperature has roomControl false: it is stored but does not
  // start the room control.
  static const Thermostat t10016{"SET_TEMPERATURE",
                                 {{"ACTUAL_TEMPERATURE", Link::P0, false},
                                  {"VALVE_STATE", Link::P5, false},
                                  {"CONTROL_MODE", Link::P6, false},
                                  {"BATTERY_STATE", Link::P7, false}}};
  static const Thermostat t10017{"SET_POINT_TEMPERATURE",
                                 {{"ACTUAL_TEMPERATURE", Link::P0, false},
                                  {"LEVEL", Link::P5, false},
                                  {"SET_POINT_MODE", Link::P6, false},
                                  {"OPERATING_VOLTAGE", Link::P7, false}}};
  switch (devCode) {
    case devcode::kThermostatSetPoint:
      return &t10010;
    case devcode::kThermostatSetTemperature:
      return &t10011;
    case devcode::kThermostatSetPointTemperature:
      return &t10012;
    case devcode::kWallThermostat:
      return &t10014;
    case devcode::kRadiatorThermostat:
      return &t10016;
    case devcode::kRadiatorThermostatLevel:
      return &t10017;
    default:
      return nullptr;
  }
}

std::int32_t linkOf(const RoomClimateRecord& x, Link l) {
  switch (l) {
    case Link::P0:
      return x.p0;
    case Link::P1:
      return x.p1;
    case Link::P5:
      return x.p5;
    case Link::P6:
      return x.p6;
    case Link::P7:
      return x.p7;
    case Link::P8:
      return x.p8;
  }
  return -1;
}

// Null without a device or when the extension holds another record type, so callers must test the
// result.
RoomClimateRecord* roomOf(ObjectRecord& o) {
  return o.device ? std::get_if<RoomClimateRecord>(&o.device->extension) : nullptr;
}
ClimateDeviceRecord* fhtOf(ObjectRecord& o) {
  return o.device ? std::get_if<ClimateDeviceRecord>(&o.device->extension) : nullptr;
}

// An index that has no variable is passed over silently.
void store(interp::Interpreter& it, std::int32_t index, const ValueRecord& v) {
  if (VariableRecord* var = it.tables.variable(index))
    interp::setObjectValue(it, *var, v, interp::kSourceDevice, false, interp::kSourceDevice);
}

// Without a change time the answer is 181, which is not below kEchoWindow, so the echo test in
// homeMaticStep does not take the value for a repetition.
std::int64_t secondsSinceChange(const interp::Interpreter& it, const ObjectRecord& o) {
  return o.changeTimeVar ? it.localNow() - o.changeTimeVar->value.number : kEchoWindow;
}

bool isHomeMaticThermostat(std::int32_t c) {
  return devcode::isHomeMaticThermostat(c);
}

// Keys other than the set point are finished here and return true, even when unknown or not
// linked. The set point returns false unless it is an echo.
bool homeMaticStep(interp::Interpreter& it, EventRecord& e, DeviceRecord& d, ObjectRecord& o) {
  const Thermostat* t = thermostatOf(o.devCode);
  RoomClimateRecord* x = roomOf(o);
  if (e.valueKey != t->setPointKey) {
    // Only the radiator thermostat gets here. Fault 6 is posted as status 4; other fault values
    // are dropped, and none reaches the key table.
    if (o.devCode == devcode::kRadiatorThermostat && e.valueKey == "FAULT_REPORTING") {
      if (static_cast<std::int32_t>(e.value.number) == kLowBatteryFault && e.value.type != ValueType::Real &&
          d.address)
        interp::postDeviceStatusEvent(it.state, d.sysId, *d.address, kLowBatteryStatus, d.busType);
      return true;
    }
    if (!x) return true;
    for (const KeyLink& k : t->keys) {
      if (e.valueKey != k.key) continue;
      VariableRecord* var = it.tables.variable(linkOf(*x, k.link));
      if (!var) return true;
      ValueRecord v = e.value;
      // A level given as a fraction is stored as a whole percentage, cut and not rounded: 0.5
      // becomes 50 and 0.999 becomes 99.
      if (o.devCode == devcode::kRadiatorThermostatLevel && k.link == Link::P5)
        v = ValueRecord::integer(truncToInt32(realOf(v) * 100.0));
      // Must run before the store below, because var still holds the previous temperature that the
      // control is given beside the new one.
      if (k.roomControl && o.ehPresent)
        interp::roomTemperatureControl(it, o, *x, realOf(v), realOf(var->value));
      interp::setObjectValue(it, *var, v, interp::kSourceDevice, false, interp::kSourceDevice);
      return true;
    }
    return true;
  }
  const double v = realOf(e.value);
  // A set point equal to the stored one leaves the record alone but still returns false. An echo
  // of workF is dropped up to 180 seconds after the last change; from 181 on it counts as a new
  // setting.
  if (x && v != realOf(o.valueVar->value) && v > -1.0) {
    // The device repeating what the engine sent it a moment ago.
    if (v == x->workF && secondsSinceChange(it, o) < kEchoWindow) return true;
    // The old workD has to be saved before it is overwritten. A modeA of 1 marks a setting made at
    // the device, which applyThermostatClientEvent checks before it lets an event of source kind 5
    // through.
    x->workE = x->workD;
    x->workD = v;
    x->workC = x->workD;
    x->modeA = 1;
  }
  return false;
}

// SETPOINT is left to thermostatFinalStore; every other key ends here, and unknown ones have no
// effect.
bool fhtStep(interp::Interpreter& it, EventRecord& e, ObjectRecord& o) {
  if (e.valueKey == "SETPOINT") return false;
  ClimateDeviceRecord* r = fhtOf(o);
  if (!r) return true;
  const std::string& key = e.valueKey;
  if (key == "TEMPERATURE") {
    // Called before the store, so that the control sees both the new and the previous temperature.
    if (o.ehPresent) interp::roomTemperatureControl2(it, o, *r, realOf(e.value), variableReal(it, r->q[0]));
    store(it, r->q[0], e.value);
  } else if (key == "FHTKOFFER") {
    // Kept in the record only; a value other than 0 makes thermostatFinalStore run the room
    // control.
    r->workG = static_cast<std::int32_t>(realOf(e.value));
  } else if (key == "WINOPEN") {
    // Only bit 32 counts: 33 is stored as 1, 31 as 0.
    const auto bits = static_cast<std::int32_t>(realOf(e.value));
    store(it, r->q[2], ValueRecord::list((bits & kWindowOpenBit) ? 1 : 0));
  } else if (key == "FHTMODE") {
    store(it, r->q[3], e.value);
  } else if (key == "FHTVPOS") {
    store(it, r->q[4], e.value);
  } else if (key == "FHTCOMFTEMP") {
    store(it, r->q[5], e.value);
  } else if (key == "FHTLOWTEMP") {
    store(it, r->q[6], e.value);
  }
  return true;
}

// One number carries two values. The temperature is taken here, and false is returned so that
// thermostatFinalStore reads the set point from the low byte.
bool enOceanStep(interp::Interpreter& it, EventRecord& e, ObjectRecord& o) {
  if (RoomClimateRecord* x = roomOf(o)) {
    const std::int64_t raw =
        e.value.type == ValueType::Real ? static_cast<std::int64_t>(e.value.real) : e.value.number;
    // Bits 16 to 23 hold the temperature: in 0x800064 they are 0x80, so 128 * 0.1569 gives about
    // 20.08. The full byte reaches about 40.
    store(it, x->p0, ValueRecord::realValue(static_cast<double>((raw >> 16) & 0xFF) * kEnOceanStep));
  }
  return false;
}

void logCapped(interp::Interpreter& it, const ObjectRecord& o, double from, double to) {
  char buf[64];
  std::snprintf(buf, sizeof buf, ": %.2f -> %.2f", from, to);
  it.state.log.writeLog(2, kMsgCapped, it.objectName(&o) + buf);
}

}  // namespace

bool isHeatingCode(std::int32_t c) {
  return devcode::isThermostat(c);
}

// The test of valueVar comes first because homeMaticStep and thermostatFinalStore dereference it.
// The system is checked along with the device code only for the HomeMatic family.
bool thermostatFamilyStep(interp::Interpreter& it, EventRecord& e, DeviceRecord& d, ObjectRecord& o) {
  if (!o.valueVar) return true;
  if (d.sysId == interp::kSystemHomeMatic && isHomeMaticThermostat(o.devCode))
    return homeMaticStep(it, e, d, o);
  if (o.devCode == devcode::kFhtThermostat) return fhtStep(it, e, o);
  if (o.devCode == devcode::kEnOceanRoomUnit || o.devCode == devcode::kEnOceanRoomUnitSteps)
    return enOceanStep(it, e, o);
  return true;
}

// Decodes the set point, limits it, stores it and then lets the room follow. Needs an object with
// a value variable.
void thermostatFinalStore(interp::Interpreter& it, EventRecord& e, DeviceRecord&, ObjectRecord& o) {
  double v = realOf(e.value);
  if (o.devCode == devcode::kEnOceanRoomUnit || o.devCode == devcode::kEnOceanRoomUnitSteps) {
    const std::int64_t raw =
        e.value.type == ValueType::Real ? static_cast<std::int64_t>(e.value.real) : e.value.number;
    const std::int64_t r = raw & 0xFF;
    // The unit with steps scales its low byte, so 128 gives about 20.08. The other unit knows two
    // set points: 22 for a byte of 100 and 18 for anything else.
    v = o.devCode == devcode::kEnOceanRoomUnitSteps ? static_cast<double>(r) * kEnOceanStep
                                                    : (r == 100 ? 22.0 : 18.0);
  }
  int source = interp::kSourceDevice;
  bool force = false;
  const double cap = it.state.config.coolingMaximum;
  // A maximum of 0 or less turns the limit off. With a maximum of 25, a set point of 28 is stored
  // as 25 with the program as its source and force set. The two-value room unit is exempt.
  if (o.devCode != devcode::kEnOceanRoomUnit && cap > 0.0 && v > cap) {
    // The capped set point goes back to the device.
    logCapped(it, o, v, cap);
    v = cap;
    source = interp::kSourceProgram;
    force = true;
  }
  // Relies on the numeric order of the device codes. For this range a set point of 0 or below is
  // not stored, and the steps below go on with the old one.
  const bool positiveOnly =
      o.devCode >= devcode::kThermostatSetPoint && o.devCode <= devcode::kWallThermostat;
  if (!positiveOnly || v > 0.0)
    interp::setObjectValue(it, *o.valueVar, ValueRecord::realValue(v), source, force, interp::kSourceDevice);
  if (!o.device) return;
  // An object with signal entries passes its set point to the room's thermostats instead of
  // running its own control. The value is read back from the variable, so a set point that was not
  // stored is not spread.
  if (o.signalInfoCount > 0) {
    interp::setRoomThermostats(it, source, o, realOf(o.valueVar->value), -1.0, 0.0, force, true,
                               interp::kSourceDevice);
  } else if (positiveOnly) {
    RoomClimateRecord* x = roomOf(o);
    if (x && x->workD != 0.0) interp::roomTemperatureControl(it, o, *x, variableReal(it, x->p0), 0.0);
  } else if (o.devCode == devcode::kFhtThermostat) {
    ClimateDeviceRecord* r = fhtOf(o);
    if (r && r->workG != 0) interp::roomTemperatureControl2(it, o, *r, variableReal(it, r->q[0]), 0.0);
  }
}

namespace {

// Field n (from 1) of text split at sep, cut to width.
std::string_view fieldOf(std::string_view text, char sep, int n, std::size_t width) {
  // For "21.5%2%30" and n = 3, two fields are removed and "30" remains; a missing field gives an
  // empty view. The result points into the caller's text, which must outlive it.
  for (int k = 1; k < n; ++k) {
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + 1);
  }
  return text.substr(0, text.find(sep)).substr(0, width);
}

// Text that is not a number, an empty field included, counts as 0.
double numberOf(std::string_view text) {
  bool ok = false;
  const double v = textToReal(text, ok);
  return ok ? v : 0.0;
}

double eventReal(const EventRecord& e) {
  return e.value.type == ValueType::Text ? numberOf(e.value.text.value_or("")) : realOf(e.value);
}

// Answers none when the object or its value variable is missing.
std::int32_t objectInteger(const interp::Interpreter& it, std::int32_t index, std::int32_t none) {
  const ObjectRecord* o = it.tables.object(index);
  return o && o->valueVar ? static_cast<std::int32_t>(realOf(o->valueVar->value)) : none;
}

// Handles SETPOINT, source kind 5 and kinds above 10, and drops the rest. The caller has already
// checked the device and the value variable.
void fhtClientEvent(interp::Interpreter& it, EventRecord& e, ObjectRecord& o) {
  ClimateDeviceRecord* y = fhtOf(o);
  const int k = e.sourceKind;
  ValueRecord value = e.value;
  // workB is read back from the variable after the store, so it matches what the variable really
  // holds.
  auto setQ1 = [&](const ValueRecord& v) {
    if (!y) return;
    if (VariableRecord* q1 = it.tables.variable(y->q[1])) {
      interp::setObjectValue(it, *q1, v, interp::kSourceSilent, false, k);
      y->workB = realOf(q1->value);
    }
  };
  // Tested first, so a SETPOINT of a kind above 10 is taken whole and not split at "%".
  if (e.valueKey == "SETPOINT" || k == 5) {
    if (k == 5) setQ1(value);
  } else if (k > 10) {
    const std::string text = value.text.value_or("");
    // The text holds set point, mode and a further number: "21.5%2%48" gives the value "21.5",
    // mode 2 and a workG of 48.
    value = ValueRecord::textValue(std::string(fieldOf(text, '%', 1, 7)));
    setQ1(value);
    const std::int32_t mode = static_cast<std::int32_t>(numberOf(fieldOf(text, '%', 2, 3)));
    if (y)
      if (VariableRecord* q3 = it.tables.variable(y->q[3]))
        interp::setObjectValue(it, *q3, ValueRecord::integer(mode), interp::kSourceProgram, true, k);
    // Modes 0 and 1 leave workG and the change bits as they were.
    if (mode >= 2 && y) {
      y->workG = static_cast<std::int32_t>(numberOf(fieldOf(text, '%', 3, 7)));
      o.changeBits |= 8;
    }
  } else {
    return;
  }
  if (o.signalInfoCount > 0) {
    // Converts a copy; if the text is not a number, the room's thermostats are not set.
    ValueRecord r = value;
    if (convertValue(ValueType::Real, r, nullptr))
      interp::setRoomThermostats(it, interp::kSourceProgram, o, r.real, -1.0, 0.0, false, true,
                                 interp::kOriginSetPointFollow);
  } else {
    interp::setObjectValue(it, *o.valueVar, value, interp::kSourceProgram, true, k);
  }
}

}  // namespace

// False means the object is not a climate unit or, apart from the FHT type, has no device. True
// covers handled events as well as those dropped on purpose.
bool applyThermostatClientEvent(interp::Interpreter& it, EventRecord& e, ObjectRecord& o) {
  if (!devcode::isClimateUnit(o.devCode)) return false;
  if (o.devCode == devcode::kFhtThermostat) {
    if (o.device && o.valueVar) fhtClientEvent(it, e, o);
    return true;
  }
  if (!o.device) return false;
  if (!o.valueVar) return true;
  const int k = e.sourceKind;
  const std::string& key = e.valueKey;
  const bool setPoint2 = key == "SETPOINT2";
  if (!(key == "SETPOINT" || setPoint2 || key == "SET_TEMPERATURE" || k > 10)) return true;
  RoomClimateRecord* x = roomOf(o);
  // The defaults let a set point pass when no heating or cooling object exists; -1 means that
  // cooling was not looked at.
  int heating = 1;
  int cooling = -1;
  bool noSend = false;
  bool apply = true;
  const std::string text = e.value.text.value_or("");
  // A SETPOINT2 text carries two set points: "21.5/24" gives 21.5 here, and 24 goes to workD below
  // if a cooling object exists.
  double v = setPoint2 ? numberOf(fieldOf(text, '/', 1, kSetPoint2Field)) : eventReal(e);
  if (x && (k == 5 || k > 10)) {
    const std::int32_t heatingObject = it.state.special.heating.load();
    const std::int32_t coolingObject = it.state.special.cooling.load();
    if (it.tables.object(heatingObject)) heating = objectInteger(it, heatingObject, heating);
    if (setPoint2) {
      if (it.tables.object(coolingObject)) {
        x->workD = numberOf(fieldOf(text, '/', 2, kSetPoint2Field));
        cooling = objectInteger(it, coolingObject, 0) == 1 ? 1 : 0;
      }
      // Heating wins when both are 1. If neither branch applies, modeB keeps its earlier value.
      if (heating == 1 || (heating == -1 && cooling != 1))
        x->modeB = 5;
      else if (cooling == 1)
        x->modeB = 6;
      x->workC = v;
      noSend = fieldOf(text, '/', 3, kSetPoint2Field) == "N";
    } else {
      x->modeB = k == 5 ? 5 : 2;
      if (x->modeB == 2 || x->modeB == 5 || x->modeB == 6) {
        x->workC = v;
        // A set point of 6 or less reaches workC only, so workD keeps the last higher one.
        if (v > 6.0) x->workD = v;
      }
    }
    if (VariableRecord* p2 = it.tables.variable(x->p2))
      interp::setObjectValue(it, *p2, ValueRecord::realValue(v), interp::kSourceSilent, false, k);
    x->workB = v;
    // Holds back an event of kind 5 while a setting made at the device is recent. With
    // manualModeSeconds at 3600, a change 1800 seconds ago blocks it and one 3600 seconds ago does
    // not. A window of 0 blocks it regardless of the time.
    if (k == 5 && !noSend && (heating != 0 || cooling != 0)) {
      const std::int64_t window = it.state.config.manualModeSeconds;
      if (window == 0 || (x->modeA == 1 && secondsSinceChange(it, o) < window)) apply = false;
    }
  }
  // cooling becomes 0 only through a SETPOINT2 text with a cooling object; for other keys it stays
  // -1, and the set point is kept even with the heating off.
  if (heating == 0 && cooling == 0) v = 0.0;
  // The record and its p2 variable are already updated here, but modeA is not, so the device's own
  // setting keeps its precedence.
  if (k == 5 && !apply) return true;
  if (o.signalInfoCount > 0) {
    interp::setRoomThermostats(it, interp::kSourceProgram, o, v, -1.0, 0.0, false, true, k);
  } else {
    interp::setObjectValue(it, *o.valueVar, ValueRecord::realValue(v), interp::kSourceProgram, true, k);
    if (o.ehPresent && x) interp::roomTemperatureControl(it, o, *x, variableReal(it, x->p0), 0.0);
  }
  // Comes last, because the hold test above needs the modeA left by the device event.
  if (x) x->modeA = x->modeB;
  return true;
}

}  // namespace engine::services

/*
 * Applies queued device reports to the program's objects. A value event walks the device table and
 * clears the error marks of the devices its address fits; the first that also fits by key takes
 * the value through familyStep, which may store it itself, and otherwise through finalStore, which
 * fits it to the owner's value variable. These steps edit the event in place, so each works on the
 * key and value left by the one before. A status event visits all devices with its address, sets
 * bits in errorFlags and informs the special objects.
 */
#include "engine/services/DeviceEventPass.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/interp/DeviceEvents.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/services/ClientEvents.h"
#include "engine/services/DeviceIntake.h"
#include "engine/services/HeatingEvents.h"
#include "engine/services/MeterEvents.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

// Must equal kStatusUnreachable and kStatusLowBattery: applyDeviceStatusEvent ors those codes into
// errorFlags, and clearMarksOnReport tests them by these bits.
constexpr std::uint8_t kBitUnreachable = 2;
constexpr std::uint8_t kBitLowBattery = 4;
constexpr std::int64_t kLowBatteryLogEvery = 86400;
constexpr char kMsgSabotage[] = "SA1 - Sabotagemeldung bei Objekt ";
constexpr char kMsgComError[] = "CE1 - Kommunikationsfehler bei Objekt ";
constexpr char kMsgLowBattery[] = "LB - Batteriemeldung von Adresse ";

double realOf(const ValueRecord& v) {
  return v.type == ValueType::Real ? v.real : static_cast<double>(v.number);
}

VariableRecord* firstStatusVariable(interp::Interpreter& it, const ObjectRecord& o) {
  if (o.statusVarCount < 1 || o.statusVars.empty()) return nullptr;
  return it.tables.variable(o.statusVars.front());
}

// Clears the mark of a device that has just reported: for the whole
// device when its marks are kept per device.
void clearMarksOnReport(interp::Interpreter& it, DeviceRecord& d) {
  if (d.errorFlags & kBitUnreachable) {
    // The unreachable mark is cleared by address only for HomeMatic devices; the low battery mark
    // below asks for the level alone. Otherwise just this record changes: flags 6 become 4.
    if (d.ndLevel >= 2 && d.sysId == kSystemHomeMatic) {
      clearDeviceStatus(it, *d.address, kBitUnreachable);
    } else {
      d.errorFlags &= static_cast<std::uint8_t>(~kBitUnreachable);
      d.statusFlags = 1;
    }
  }
  if (d.errorFlags & kBitLowBattery) {
    if (d.ndLevel >= 2) {
      clearDeviceStatus(it, *d.address, kBitLowBattery);
    } else {
      d.errorFlags &= static_cast<std::uint8_t>(~kBitLowBattery);
      d.statusFlags = 1;
    }
  }
}

// The character before the last must be the colon, so "ABC:1" is channel 1 and "ABC:11" is not.
bool endsWithChannel(const std::string& address, char channel) {
  return address.size() >= 2 && address[address.size() - 2] == ':' && address.back() == channel;
}

// The conversion of the device family; true when it has stored everything.
bool familyStep(interp::Interpreter& it, EventRecord& e, DeviceRecord& d, ObjectRecord& o, bool alt) {
  VariableRecord& holder = *o.valueVar;
  const std::string& dKey = *d.valueKey;
  switch (d.sysId) {
    case kSystemHomeMatic:
      if (isHeatingCode(o.devCode)) return thermostatFamilyStep(it, e, d, o);
      if (e.valueKey == "LEVEL") {
        const double level = realOf(e.value);
        if (holder.value.type == ValueType::List) {
          e.value = ValueRecord::list(interp::deviceLevelToValue(it, level, holder));
        } else if (holder.value.type == ValueType::Integer) {
          // Levels are fractions: 0.5 becomes 50, with decimals cut off. For kSignedLevel a level
          // below 0 becomes -1 whatever its size, so -0.005 does not end up as 0.
          const std::int32_t percent = truncToInt32(level * 100.0);
          e.value = ValueRecord::integer(level < 0 && o.devCode == devcode::kSignedLevel ? -1 : percent);
        }
        return false;
      }
      if (o.devCode == devcode::kBlindSlats && (e.valueKey == "LEVEL_SLATS" || e.valueKey == "LEVEL_2")) {
        // The slat position goes to the first status variable as a percentage, 0.25 as 25, and
        // leaves the value variable alone. Without that variable finalStore takes over, and only
        // if the key is the device's own.
        if (VariableRecord* v = firstStatusVariable(it, o)) {
          interp::setObjectValue(it, *v, ValueRecord::integer(truncToInt32(realOf(e.value) * 100.0)),
                                 interp::kSourceDevice, false, interp::kSourceDevice);
          return true;
        }
        return false;
      }
      if (d.devId == 6901) {
        energyMeterEvent(it, e, o);
        return true;
      }
      if ((d.devId == 6003 || d.devId == 6023 || d.devId == 6027 || d.devId == 6028) &&
          (o.devCode == devcode::kEnergyKwh || o.devCode == devcode::kCurrent)) {
        e.value = ValueRecord::realValue(realOf(e.value) / 1000.0);
        return false;
      }
      if (o.devCode == devcode::kPassageCounter) {
        VariableRecord* v = firstStatusVariable(it, o);
        if (e.valueKey == "PASSAGE_COUNTER_VALUE" && v) {
          interp::setObjectValue(it, *v, ValueRecord::integer(truncToInt32(realOf(e.value))),
                                 interp::kSourceDevice, false, interp::kSourceDevice);
          return true;
        }
        return false;
      }
      if (d.devId == 6350 && dKey == "STATE") {
        if (e.value.type == ValueType::Real)
          e.value.real = 1.0 - e.value.real;
        else
          e.value.number = 1 - e.value.number;
      }
      return false;
    case kSystemEnOcean:
      if (o.devCode == devcode::kEnOceanRoomUnit || o.devCode == devcode::kEnOceanRoomUnitSteps)
        return thermostatFamilyStep(it, e, d, o);
      return false;
    case kSystemFhz:
      if (e.valueKey == "FS20") {
        // Taking over the device's key lets the event pass the second key comparison in
        // applyDeviceValueEvent; left as "FS20" it would be dropped for a device with another key.
        e.valueKey = dKey;
        if (dKey == "PRESS") {
          const std::int64_t command = e.value.number;
          // Commands 0 and 20 give entry 0, 21 gives 2, and everything else, such as 17, gives 1.
          e.value = ValueRecord::list(command == 0 || command == 20 ? 0 : command == 21 ? 2 : 1);
        }
        return false;
      }
      if (o.devCode == devcode::kFhtThermostat) return thermostatFamilyStep(it, e, d, o);
      if (dKey == "RAIN_COUNTER") {
        rainGaugeEvent(it, e, d, o);
        return true;
      }
      if (o.devCode != devcode::kEnergyKwh && o.devCode != devcode::kGas) {
        e.valueKey = dKey;
        return false;
      }
      fhzMeterEvent(it, e, d, o);
      return true;
    case 11000:
      if (alt && !e.address.empty()) {
        // The last character of the address replaces the reported value: "A" gives 0, "C" gives 2.
        // The cast keeps a byte above 127 from turning negative.
        const std::int64_t code = static_cast<unsigned char>(e.address.back()) - 65;
        if (e.value.type == ValueType::Real)
          e.value.real = static_cast<double>(code);
        else
          e.value.number = code;
      }
      return false;
    default:
      return false;
  }
}

// The index of the last state text equal to text; 0 when none is.
std::int32_t stateIndex(const DeviceRecord& d, const std::string& text) {
  std::int32_t found = 0;
  for (std::size_t i = 0; i < d.stateTexts.size(); ++i)
    if (d.stateTexts[i] && *d.stateTexts[i] == text) found = static_cast<std::int32_t>(i);
  return found;
}

void finalStore(interp::Interpreter& it, EventRecord& e, DeviceRecord& d, ObjectRecord& o) {
  VariableRecord& holder = *o.valueVar;
  ValueRecord& v = e.value;
  // Values of these systems skip convertValue. Shelly has its own conversion below; the others go
  // on with the type they came with.
  const bool keepsType =
      e.system == kSystemEnOcean || e.system == 5000 || e.system == 5100 || e.system == kSystemShelly;
  if (v.type != holder.value.type && !keepsType) {
    const ValueHolder h = it.holderOf(holder);
    convertValue(holder.value.type, v, &h);
  }
  if (e.system == kSystemShelly && v.type != holder.value.type) {
    if (v.type == ValueType::Integer && holder.value.type == ValueType::List) {
      v = ValueRecord::list(static_cast<std::int32_t>(v.number));
    } else if (v.type == ValueType::Text && !d.stateTexts.empty()) {
      std::int32_t index = stateIndex(d, v.text ? *v.text : std::string());
      if (o.devCode == devcode::kShellyRoller && index == 1) {
        // A door bell rings only for the object's hold time; later reports
        // of the pressed state keep the current value.
        const std::int64_t since =
            o.changeTimeVar ? it.localNow() - o.changeTimeVar->value.number : kLowBatteryLogEvery;
        // With a hold time of 5, a report 3 after the last change still gives entry 1, while one 7
        // after it keeps the current entry. Without a change time variable the elapsed time counts
        // as 86400.
        if (since >= static_cast<std::int64_t>(o.allValue))
          index = static_cast<std::int32_t>(holder.value.number);
      }
      v = ValueRecord::list(index);
    }
  }
  switch (o.devCode) {
    case devcode::kColourLight:
    case devcode::kColourLightPercent:
    case devcode::kColourLightSeven:
    case devcode::kWhiteDimmer:
    case devcode::kTunableWhite:
      if (v.type == ValueType::Text) {
        storeFieldValues(it, o, v.text ? std::string_view(*v.text) : std::string_view(), kKindDeviceValue);
        return;
      }
      break;
    default:
      if (isHeatingCode(o.devCode)) {
        thermostatFinalStore(it, e, d, o);
        return;
      }
  }
  interp::setObjectValue(it, holder, v, interp::kSourceDevice, false, interp::kSourceDevice);
}

// Status variables bound to this key by their flags (values 2 and 4) and
// their value key.
void storeIntoStatusVariables(interp::Interpreter& it, const EventRecord& e, const ObjectRecord& o) {
  for (std::int32_t i = 0; i < o.statusVarCount && static_cast<std::size_t>(i) < o.statusVars.size(); ++i) {
    VariableRecord* v = it.tables.variable(o.statusVars[static_cast<std::size_t>(i)]);
    // Both bits are required: flags 6 and 7 pass, 2 or 4 alone does not. Several variables with
    // the same key all get the value, unconverted.
    if (!v || (v->varFlags & 6) != 6 || !v->statusKey || *v->statusKey != e.valueKey) continue;
    interp::setObjectValue(it, *v, e.value, interp::kSourceDevice, false, interp::kSourceDevice);
  }
}

// The part of a device's address that a status event of the system names.
std::string_view statusKeyOf(std::string_view address, std::int32_t system) {
  if (system == kSystemHomeMatic) {
    // Looks for the colon from position 8 on and cuts the channel: "ABC1234567:1" gives
    // "ABC1234567". Without a colon, npos keeps the whole address.
    const std::size_t colon = address.size() > 8 ? address.find(':', 8) : std::string_view::npos;
    return address.substr(0, colon);
  }
  if (system == kSystemFhz) {
    // Here the part after the colon counts: "X1:1234" gives "1234". A colon in first place is
    // passed over.
    const std::size_t colon = address.size() > 1 ? address.find(':', 1) : std::string_view::npos;
    if (colon != std::string_view::npos) return address.substr(colon + 1);
  }
  return address;
}

// The value a special object gets: the name of the object owning the
// device when it holds text, else its index.
ValueRecord messageValue(interp::Interpreter& it, const ObjectRecord& special, const ObjectRecord& owner) {
  if (special.valueVar && special.valueVar->value.type == ValueType::Text)
    return ValueRecord::textValue(it.objectName(&owner));
  return ValueRecord::integer(owner.index);
}

// Does nothing when the index has no object or the object has no value variable. The value is set
// before the macro is queued, so that a macro reading it finds this owner and not the previous
// one.
void notifySpecial(interp::Interpreter& it, std::int32_t specialIndex, const ObjectRecord& owner) {
  ObjectRecord* special = it.tables.object(specialIndex);
  if (!special || !special->valueVar) return;
  interp::setObjectValue(it, *special->valueVar, messageValue(it, *special, owner), interp::kSourceDevice,
                         false, 3);
  interp::queueMacro(it, specialIndex, 1);
}

}  // namespace

void applyDeviceValueEvent(interp::Interpreter& it, EventRecord& e) {
  for (DeviceRecord* d : it.tables.devices) {
    if (!d || !d->address || !d->owner) continue;
    ObjectRecord& o = *d->owner;
    const std::string& address = *d->address;
    bool alt = false;
    if (devcode::isRoom(o.devCode)) {
      if (o.devCode == devcode::kWallThermostat && !endsWithChannel(e.address, '1') &&
          !endsWithChannel(e.address, '8'))
        continue;
      // Cuts the last two characters, the channel, from both addresses: a report from "ABC:4" fits
      // a room device at "ABC:1".
      const std::size_t n = e.address.size() >= 2 ? e.address.size() - 2 : 0;
      alt = std::string_view(e.address).substr(0, n) == std::string_view(address).substr(0, n);
    }
    if (o.devCode == devcode::kFhtThermostat) {
      const std::size_t colon = address.size() > 1 ? address.find(':', 1) : std::string::npos;
      if (colon != std::string::npos && address.substr(colon + 1) == e.address) alt = true;
    }
    // An FS20 device's address names its interface before the ":"; its
    // program reports the house code and device alone.
    const bool sameAddress =
        address == e.address || (d->sysId == kSystemFhz && statusKeyOf(address, kSystemFhz) == e.address);
    if (!sameAddress && !alt) continue;
    // Runs before the keys are compared, because a report from this address shows that the device
    // is alive even when its value is not stored.
    clearMarksOnReport(it, *d);
    if (o.devCode == devcode::kBlindSlats && e.valueKey == (d->busType == 2001 ? "LEVEL_SLATS" : "LEVEL_2"))
      alt = true;
    if (d->devId == 6901 || d->devId == 6851) alt = true;
    if (d->sysId == kSystemFhz &&
        (e.valueKey == "FS20" || o.devCode == devcode::kEnergyKwh || o.devCode == devcode::kGas))
      alt = true;
    const bool keyMatches = d->valueKey && *d->valueKey == e.valueKey;
    if (keyMatches || alt) {
      if (!o.valueVar || !d->valueKey) return;
      const bool handled = familyStep(it, e, *d, o, alt);
      // Compared again because familyStep may have replaced the event's key. An alt match whose
      // key is still foreign stores nothing here, yet it ends the search.
      if (!handled && *d->valueKey == e.valueKey) finalStore(it, e, *d, o);
      return;
    }
    // The address fits but the key does not. The value may belong to a status variable, and the
    // loop goes on because a later device can share the address and carry the key.
    storeIntoStatusVariables(it, e, o);
  }
}

void applyDeviceStatusEvent(interp::Interpreter& it, const EventRecord& e) {
  it.state.deviceStatePushPending.store(true);
  const std::int32_t code = e.objectOrStatus;
  for (DeviceRecord* d : it.tables.devices) {
    if (!d || !d->address || !d->owner) continue;
    // A HomeMatic event for "ABC1234567" reaches the devices at ":1" and ":2" alike, so the loop
    // does not stop at the first hit.
    if (statusKeyOf(*d->address, e.system) != std::string_view(e.address)) continue;
    ObjectRecord& o = *d->owner;
    // Sabotage leaves the loop body before errorFlags is touched, so it sets no mark for a later
    // report to clear; what stays is the time in the first status variable.
    if (code == kStatusSabotage) {
      it.state.log.writeLog(2, kMsgSabotage, it.objectName(&o));
      notifySpecial(it, it.state.special.sam.load(), o);
      if (VariableRecord* v = firstStatusVariable(it, o))
        interp::setObjectValue(it, *v, ValueRecord::dateTime(it.localNow()), interp::kSourceDevice, false, 3);
      continue;
    }
    d->errorFlags = static_cast<std::uint8_t>(d->errorFlags | code);
    d->statusFlags = 1;
    if (code == kStatusUnreachable) {
      it.state.log.writeLog(3, kMsgComError, it.objectName(&o));
      notifySpecial(it, it.state.special.cem.load(), o);
    } else if (code == kStatusLowBattery) {
      const std::int64_t now = it.localNow();
      // The mark above is set each time, but the log line and the special object follow only when
      // 86400 has passed since the last one for this object; a difference of 86399 is still
      // silent.
      if (now - o.lowBatteryLogTime > kLowBatteryLogEvery - 1) {
        o.lowBatteryLogTime = static_cast<std::int32_t>(now);
        it.state.log.writeLog(2, kMsgLowBattery, *d->address);
        notifySpecial(it, it.state.special.lbm.load(), o);
      }
    }
  }
  // Set again after the loop, so that if the flag is taken while the loop runs, marks set after
  // that are still announced.
  it.state.deviceStatePushPending.store(true);
}

}  // namespace engine::services

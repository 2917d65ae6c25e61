/*
 * Applies the waiting events to the engine's tables, one batch per call. processEventQueue hands
 * device values and device states to their own handlers, clears status bits on request and passes
 * client values to applyClientValue. There the device's unreachable bit is cleared first. The
 * value is then offered to the thermostat handler, to storeFieldValues for texts of several
 * fields, and last to a plain store; the first one that takes it ends the search.
 */
#include "engine/services/ClientEvents.h"

#include <string_view>

#include "engine/core/NumberText.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/services/DeviceEventPass.h"
#include "engine/services/HeatingEvents.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

constexpr std::uint8_t kUnreachable = 2;
constexpr std::size_t kFieldWidth = 7;
constexpr std::size_t kAddressCompared = 35;

// Field n (from 1) of text split at "%", cut to the field width, as a
// number; missing fields read as 0.
std::int32_t percentField(std::string_view text, int n) {
  // For "10%20%30" and n = 2 the loop drops "10%", and the cut at the next "%" leaves "20".
  for (int k = 1; k < n; ++k) {
    const std::size_t at = text.find('%');
    if (at == std::string_view::npos) return 0;
    text.remove_prefix(at + 1);
  }
  text = text.substr(0, text.find('%')).substr(0, kFieldWidth);
  bool ok = true;
  return leadingInt32Checked(text, ok);
}

std::string_view deviceKey(std::string_view address) {
  // The cut comes before the search, so a ":" beyond the compared length has no effect. "ABC12:1"
  // and "ABC12:2" both give "ABC12", which makes the channels of one device match.
  address = address.substr(0, kAddressCompared);
  const std::size_t colon = address.size() > 1 ? address.find(':', 1) : std::string_view::npos;
  return address.substr(0, colon);
}

VariableRecord* statusVariable(interp::Interpreter& it, const ObjectRecord& o, int n) {
  // n counts from 1. Both the stored count and the list itself must reach n, otherwise there is no
  // variable and callers leave the field out.
  if (o.statusVarCount < n || o.statusVars.size() < static_cast<std::size_t>(n)) return nullptr;
  return it.tables.variable(o.statusVars[static_cast<std::size_t>(n - 1)]);
}

void clearUnreachable(interp::Interpreter& it, DeviceRecord& device) {
  if (!(device.errorFlags & kUnreachable)) return;
  // From level 2 on, the bit goes from every device sharing the address key, and a state push is
  // requested. Otherwise only this record changes.
  if (device.ndLevel >= 2 && device.address) {
    clearDeviceStatus(it, *device.address, kUnreachable);
  } else {
    device.errorFlags &= static_cast<std::uint8_t>(~kUnreachable);
    device.statusFlags = 1;
  }
}

void applyClientValue(interp::Interpreter& it, EventRecord& e, ObjectRecord& o) {
  if (o.device) clearUnreachable(it, *o.device);
  if (applyThermostatClientEvent(it, e, o)) return;
  if (!o.valueVar) return;
  int k = e.sourceKind;
  const std::string_view text = e.value.text ? std::string_view(*e.value.text) : std::string_view();
  if (storeFieldValues(it, o, text, k)) return;
  // Kind 6 is stored as 2, but only on this plain path: the thermostat handler and
  // storeFieldValues have already seen the original kind.
  if (k == 6) e.sourceKind = static_cast<std::uint8_t>(k = 2);
  interp::setObjectValue(it, *o.valueVar, e.value, k, false, k);
}

}  // namespace

bool storeFieldValues(interp::Interpreter& it, ObjectRecord& o, std::string_view text, int k) {
  if (!o.valueVar) return false;
  auto statusInteger = [&](int n, int field) {
    if (VariableRecord* v = statusVariable(it, o, n))
      interp::changeObjectValue(it, *v, ValueRecord::integer(percentField(text, field)), k, false, k, true);
  };
  switch (o.devCode) {
    case devcode::kBlindSlats:
      interp::setObjectValue(it, *o.valueVar, ValueRecord::integer(percentField(text, 1)), k, false, k);
      // The slat position is field 2 of the text but status variable 1 of the object; the colour
      // and white lights below use the same number for both.
      if (VariableRecord* v = statusVariable(it, o, 1))
        interp::setObjectValue(it, *v, ValueRecord::integer(percentField(text, 2)), k, false, k);
      return true;
    case devcode::kColourLight:
    case devcode::kColourLightPercent:
      interp::setObjectValue(it, *o.valueVar, ValueRecord::list(percentField(text, 1)), k, true, k);
      for (int n = 2; n <= 6; ++n) statusInteger(n, n);
      return true;
    case devcode::kColourLightSeven:
      interp::setObjectValue(it, *o.valueVar, ValueRecord::integer(percentField(text, 1)), k, true, k);
      statusInteger(2, 2);
      return true;
    case devcode::kWhiteDimmer:
    case devcode::kTunableWhite:
      interp::setObjectValue(it, *o.valueVar, ValueRecord::list(percentField(text, 1)), k, true, k);
      statusInteger(2, 2);
      if (o.devCode == devcode::kTunableWhite) statusInteger(3, 3);
      return true;
    default:
      return false;
  }
}

bool queueClientEvent(EngineState& state, EventRecord event, WaitPolicy wait) {
  return state.events.post(std::move(event), wait);
}

void clearDeviceStatus(interp::Interpreter& it, const std::string& address, std::uint8_t bits) {
  const std::string_view key = deviceKey(address);
  for (DeviceRecord* d : it.tables.devices) {
    if (!d || !d->address || deviceKey(*d->address) != key) continue;
    // The status flag must be set before the bits are cleared, since the test needs the old bits.
    // Devices that had none of them keep their flag.
    if (d->errorFlags & bits) d->statusFlags = 1;
    d->errorFlags &= static_cast<std::uint8_t>(~bits);
  }
  it.state.deviceStatePushPending.store(true);
}

int processEventQueue(interp::Interpreter& it) {
  int applied = 0;
  for (EventRecord& e : it.state.events.takeAll()) {
    if (e.sourceKind == kKindDeviceValue) {
      applyDeviceValueEvent(it, e);
      continue;
    }
    if (e.sourceKind == kKindDeviceStatus) {
      applyDeviceStatusEvent(it, e);
      continue;
    }
    if (e.sourceKind == kKindDeviceStatusCleared) {
      clearDeviceStatus(it, e.address, static_cast<std::uint8_t>(e.objectOrStatus));
      continue;
    }
    // Kinds below the client range that matched no case above are dropped and not counted.
    if (e.sourceKind < kFirstClientKind) continue;
    // The index comes from a caller: anything outside the table is skipped.
    ObjectRecord* o = it.tables.object(e.objectOrStatus);
    if (!o || e.value.type == ValueType::None) continue;
    applyClientValue(it, e, *o);
    // Counts the event as applied even if the object has no value variable and nothing was stored.
    ++applied;
  }
  return applied;
}

}  // namespace engine::services

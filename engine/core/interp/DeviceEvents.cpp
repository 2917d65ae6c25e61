/*
 * Packs device values and status changes into event records for the engine's event queue; the
 * posting functions return false when an input is refused or the queue does not take the record.
 * Two further helpers convert between a device level from 0 to 1 and a list index, with the scale
 * reversed. Error flags are set directly on the object's device, without an event.
 */
#include "engine/core/interp/DeviceEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/core/interp/ValueChange.h"

namespace engine::interp {

namespace {
constexpr std::uint8_t kKindDeviceValue = 2;
constexpr std::uint8_t kKindDeviceStatus = 3;
constexpr std::uint8_t kKindDeviceStatusCleared = 4;
}  // namespace

bool postDeviceEvent(EngineState& state, const std::string& address, const std::string& valueKey,
                     const ValueRecord& value, std::int32_t bus, std::int32_t system) {
  if (address.empty() || valueKey == "CONNECTED") return false;
  EventRecord e;
  e.sourceKind = kKindDeviceValue;
  e.objectOrStatus = -1;
  e.value = value;
  e.valueKey = valueKey;
  e.address = address;
  e.system = system;
  e.bus = bus;
  return state.events.post(std::move(e), kDeviceEventWait);
}

bool postDeviceStatusEvent(EngineState& state, std::int32_t system, const std::string& address,
                           std::int32_t status, std::int32_t bus) {
  std::string device = address;
  if (system == kSystemHomeMatic) {
    // For this system the part before the colon names the device: "ABC:1" is posted as "ABC", and
    // an address without a colon is refused.
    const auto colon = address.size() > 1 ? address.find(':', 1) : std::string::npos;
    if (colon == std::string::npos) return false;
    device = address.substr(0, colon);
  }
  EventRecord e;
  e.sourceKind = kKindDeviceStatus;
  e.objectOrStatus = status;
  e.address = device;
  e.system = system;
  e.bus = bus;
  return state.events.post(std::move(e), kDeviceEventWait);
}

bool postDeviceStatusCleared(EngineState& state, const std::string& address, std::int32_t bits,
                             std::int32_t bus, std::int32_t system) {
  if (address.empty()) return false;
  EventRecord e;
  e.sourceKind = kKindDeviceStatusCleared;
  e.objectOrStatus = bits;
  e.address = address;
  e.system = system;
  e.bus = bus;
  return state.events.post(std::move(e), kDeviceEventWait);
}

void setObjectErrorFlags(Interpreter& it, std::int32_t objectIndex, int bits) {
  ObjectRecord* o = it.tables.object(objectIndex);
  if (!o || !o->device) return;
  // Bits are only added here; flags set earlier remain.
  o->device->errorFlags = static_cast<std::uint8_t>(o->device->errorFlags | bits);
  o->device->statusFlags = 1;
  it.state.deviceStatePushPending.store(true);
}

std::int32_t deviceLevelToValue(const Interpreter& it, double level, const VariableRecord& holder) {
  const std::int32_t top = listMaxIndex(it, holder);
  // NaN must be caught before the clamp, which would pass it on to the integer cast.
  if (top <= 0 || !std::isfinite(level)) return 0;
  // Level 1 is index 0 and level 0 the last index. With top 4, level 0.25 gives round(4 * 0.75) =
  // 3.
  const double x = std::round(top * (1.0 - std::clamp(level, 0.0, 1.0)));
  return static_cast<std::int32_t>(x);
}

double valueToDeviceLevel(const Interpreter& it, std::int64_t index, const VariableRecord& holder) {
  const std::int32_t top = listMaxIndex(it, holder);
  // One entry or none: there is no scale to divide by.
  if (top <= 0) return 0.0;
  // The reverse of deviceLevelToValue: index 3 of top 4 gives 0.25. The index is not clamped, so
  // one above top gives a negative level.
  return 1.0 - static_cast<double>(index) / top;
}

}  // namespace engine::interp

#pragma once
// Device events into the event queue, device error bits and the level
// scaling of list values by "MAX=".
#include <cstdint>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

inline constexpr std::int32_t kSystemHomeMatic = 6000;

// A device value event (kind 2). Nothing is queued for an empty address or
// the key "CONNECTED"; a queue that stays full drops the event. True when
// it was queued.
bool postDeviceEvent(EngineState& state, const std::string& address, const std::string& valueKey,
                     const ValueRecord& value, std::int32_t bus, std::int32_t system);
// A device status event (kind 3). HomeMatic channel addresses are cut to
// the device's serial number; one without ":" is dropped.
bool postDeviceStatusEvent(EngineState& state, std::int32_t system, const std::string& address,
                           std::int32_t status, std::int32_t bus);

// A device status cleared (kind 4): the bits are taken off every device of
// the address's device when the event's turn comes, so a clearing and a
// status of the same moment apply in the order they came.
bool postDeviceStatusCleared(EngineState& state, const std::string& address, std::int32_t bits,
                             std::int32_t bus, std::int32_t system);

// ORs bits into the error word of the object's device and marks the device
// states for the next push.
void setObjectErrorFlags(Interpreter& it, std::int32_t objectIndex, int bits);

// The list index of a device level 0.0 (last entry) to 1.0 (first entry),
// and back; 0 when the holder has no list size.
std::int32_t deviceLevelToValue(const Interpreter& it, double level, const VariableRecord& holder);
double valueToDeviceLevel(const Interpreter& it, std::int64_t index, const VariableRecord& holder);

}  // namespace engine::interp

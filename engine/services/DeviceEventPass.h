#pragma once
// The execution thread's handling of device events: a value event is bound
// to the first device whose address and value key match, converted by the
// device family and stored into the owning object or its status variables;
// a status event marks every matching device and writes its log line.
#include <cstdint>

#include "engine/core/EventRecord.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::services {

inline constexpr std::uint8_t kKindDeviceValue = 2;
inline constexpr std::uint8_t kKindDeviceStatus = 3;
inline constexpr std::uint8_t kKindDeviceStatusCleared = 4;

void applyDeviceValueEvent(interp::Interpreter& it, EventRecord& e);
void applyDeviceStatusEvent(interp::Interpreter& it, const EventRecord& e);

}  // namespace engine::services

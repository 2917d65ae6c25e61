#pragma once
// The device states at start when no saved values are used: every
// HomeMatic device marked for reading is asked for its value, and a
// thermostat or blind then for its other datapoints; each answer goes to
// the event queue as if the device had reported it. FHT thermostats get
// their status request.
#include <functional>
#include <vector>

#include "engine/core/interp/HardwarePoll.h"
#include "engine/core/interp/Interpreter.h"
#include "engine/services/DeviceCalls.h"

namespace engine::services {

inline constexpr std::int32_t kFhtStatusRequest = 26143;

// Asks with read, on the calling thread, which holds the tables; the FHT
// requests come back as calls for the caller to make.
std::vector<DeviceCall> readStartupStates(interp::Interpreter& it, const interp::HardwarePoll::Reader& read);

}  // namespace engine::services

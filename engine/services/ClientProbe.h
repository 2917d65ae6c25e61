#pragma once
// Whether visualisation clients can still be reached: a connection to each
// client's callback port, all made at once and closed again.
#include <chrono>
#include <vector>

#include "engine/services/VisuSlots.h"

namespace engine::services {

// For each target, whether its port took the connection within `bound`.
std::vector<bool> clientsReachable(const std::vector<PushTarget>& targets, std::chrono::milliseconds bound);

}  // namespace engine::services

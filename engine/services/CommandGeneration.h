#pragma once
// The execution thread's turn of the change list into command records: the
// device writes and read-backs of changed outputs, and the display text
// that every record carries to the visualisation pushes.
#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// The command queue takes nothing more once this many records are pending.
inline constexpr std::size_t kCommandGenerationLimit = 1022;

// `QueueDeviceCommands`: once per turn, after the events and the periodic
// work. A full queue leaves the rest of the change list for the next turn.
void queueDeviceCommands(interp::Interpreter& it);

}  // namespace engine::services

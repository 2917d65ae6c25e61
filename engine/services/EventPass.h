#pragma once
// The execution thread's work between two turns: an event posted wakes it
// for an event pass, and whatever a pass or a turn queued for sending wakes
// the main loop. Everything timed stays in the turns.
#include "engine/core/EngineState.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// The pending events, the macros they started and the commands that
// follow from them.
void runEventPass(interp::Interpreter& it);

// Wakes the main loop when commands or pushes wait to be sent.
void noteSendWork(EngineState& state);

}  // namespace engine::services

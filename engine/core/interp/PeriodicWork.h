#pragma once
// One step of the execution thread's periodic work, the queued macros and
// the macros run at the start and the end of an execution run.
#include <cstdint>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Timer flags.
inline constexpr std::uint32_t kFlagNewSecond = 0x10;
inline constexpr std::uint32_t kFlag5s = 0x20;
inline constexpr std::uint32_t kFlag60s = 0x100;
inline constexpr std::uint32_t kFlagHour = 0x1000;
inline constexpr std::uint32_t kFlagMidnight = 0x4000;

// Paces the turn to 50 ms, keeps the timer flags and the
// tick, queues due interval objects and waiting macros, ends switch-off
// timers and runs the queued macros.
void runPeriodicStep(Interpreter& it);
// Runs the macros on the run list.
void runQueuedMacros(Interpreter& it);
// Between two turns: the macros that the events of the pass queued, run
// once as the turn would run them. A run list that already held macros
// before the events, or that holds a suspended macro (it goes on once per
// turn), is left whole to the next turn, so the order of the runs is kept.
void runEventMacros(Interpreter& it, bool heldMacrosBefore);
// Sets the timer flags for the local second of the day.
void updateTimerFlags(Interpreter& it, std::int64_t secondOfDay);
// Every object whose name begins with "INIT_" / "END_", once, in table order.
void runInitObjects(Interpreter& it);
void runEndObjects(Interpreter& it);

}  // namespace engine::interp

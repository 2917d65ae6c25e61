/*
 * Carries out one event pass: events first, then the macros they start, then the resulting device
 * commands, and last the wake-up for sending.
 */
#include "engine/services/EventPass.h"

#include "engine/core/interp/PeriodicWork.h"
#include "engine/services/ClientEvents.h"
#include "engine/services/CommandGeneration.h"

namespace engine::services {

void runEventPass(interp::Interpreter& it) {
  EngineState& state = it.state;
  if (state.events.size() == 0) return;
  // Read before processEventQueue, so that it reports earlier macros only.
  const bool heldMacros = !state.runList.empty();
  processEventQueue(it);
  interp::runEventMacros(it, heldMacros);
  queueDeviceCommands(it);
  noteSendWork(state);
}

void noteSendWork(EngineState& state) {
  if (state.commands.size() > 0 || !state.pushListA.empty() || !state.pushListB.empty() ||
      state.deviceStatePushPending.load())
    state.sendWork.notify();
}

}  // namespace engine::services

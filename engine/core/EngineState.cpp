/*
 * Resets the shared engine state at the steps of a program's life: load, run start and run end.
 * Counts must be loaded before beginRun, because the run lists are sized from them.
 */
#include "engine/core/EngineState.h"

namespace engine {

// The log keeps a reference to the clock, so clock must stay declared before log in the class.
EngineState::EngineState(const TimeSource& source) : clock(source), log(clock) {}

void EngineState::resetProgramCounts() {
  counts.psi.store(0);
  counts.macroTimes.store(0);
  counts.devices.store(0);
  counts.objects.store(0);
  run.noHomeMatic.store(false);
  special.reset();
}

void EngineState::initRunLists() {
  sizeRunLists(counts.objects.load(), counts.pushCapacity.load());
}

void EngineState::beginRun() {
  initRunLists();
  counts.signedOnVisu.store(0);
  deviceStatePushPending.store(false);
  clearMailResults();
  apps.clear();
}

void EngineState::endRun() {
  clearMailResults();
  counts.users.store(0);
  special.reset();
  typeSectionIndex.store(-1);
}

EngineState& engineState() {
  // Built on the first call, which the language makes safe between threads.
  static EngineState state;
  return state;
}

void applyLogSwitchObject(EngineState& state, LogSwitch which, std::int32_t value) {
  if (which == LogSwitch::HistoryLevel) {
    if (value <= 0) {
      state.log.historyFile().close();
      state.historyMode.store(0);
    } else {
      state.historyMode.store(value);
    }
  } else {
    state.log.setLoggingOn(value > 0);
  }
}

}  // namespace engine

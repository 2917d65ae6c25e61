#pragma once
// The small house of a fuzz target, read from its program text into the
// state; aborts when the text is refused.
#include <cstdlib>

#include "engine/core/EngineState.h"
#include "engine/core/program/ProgramReader.h"

namespace engine::fuzzing {

inline ProgramLoad loadFuzzHouse(EngineState& state, const char* text) {
  ProgramLoad load = readProgramText(text, EngineConfig{}, 0);
  if (!load.ok()) std::abort();
  state.config = load.config;
  state.counts.objects.store(static_cast<std::int32_t>(load.tables->objects.size()));
  state.counts.variables.store(static_cast<std::int32_t>(load.tables->variables.size()));
  state.initRunLists();
  return load;
}

}  // namespace engine::fuzzing

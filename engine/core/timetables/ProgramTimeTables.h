#pragma once
// The time tables of a program file once it is read: its own "&TT", "@PS="
// and "@MAT=" lines, then the three files in their place where they exist.
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/program/ProgramTables.h"

namespace engine::timetables {

// Builds the program file's tables, loads the files over them, and writes
// "ObjTT.TCF" when it does not exist yet and some object has switching
// times.
void loadProgramTimeTables(ProgramTables& tables, const std::string& folder);

// The engine's counts of presence-simulation entries and macro times.
void publishTimeTableCounts(EngineState& state, const ProgramTables& tables);

}  // namespace engine::timetables

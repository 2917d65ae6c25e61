#pragma once
// What the time tables do in the periodic work's 5-second step, and the
// $SETTIMETABVAL statement.
#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Reads the time-table files the command channel marked, then switches the
// objects whose switching times fall on the tick, queues the macros of the
// macro times and runs the presence simulation.
void runTimeTables(Interpreter& it);

// Gives the object the value of its switching time that fell due last,
// within the past week, with that entry's switch-off timer; false when no
// entry fell due.
bool applyLastSwitchingTime(Interpreter& it, ObjectRecord& object);

// B1 25 object: $SETTIMETABVAL.
int setTimeTableValue(Interpreter& it);

}  // namespace engine::interp

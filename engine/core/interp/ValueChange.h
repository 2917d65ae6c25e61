#pragma once
// Every store of a value: conversion into the holder's type, the change
// list, trigger macros, switch-off timers and the history file.
#include <cstdint>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Sources of a change.
inline constexpr int kSourceSilent = 0;
inline constexpr int kSourceProgram = 1;
inline constexpr int kSourceDevice = 2;
inline constexpr int kSourceApp = 8;
inline constexpr int kSourceRoomControl = 10;
// Origins that differ from the source.
inline constexpr int kOriginPeriodic = 4;

void changeObjectValue(Interpreter& it, VariableRecord& holder, ValueRecord value, int source, bool force,
                       int origin, bool noRequeue);
inline void setObjectValue(Interpreter& it, VariableRecord& holder, ValueRecord value, int source, bool force,
                           int origin) {
  changeObjectValue(it, holder, std::move(value), source, force, origin, false);
}
inline void setObjectValueEx(Interpreter& it, VariableRecord& holder, ValueRecord value, int source,
                             bool force) {
  changeObjectValue(it, holder, std::move(value), source, force, source, false);
}

// The stored form of value in the holder's type; `changed` tells whether it
// differs from the holder's value.
ValueRecord convertForStore(const Interpreter& it, const VariableRecord& holder, const ValueRecord& value,
                            bool& changed);

bool queueObjectChange(Interpreter& it, int source, ObjectRecord& object, bool send, int bits);
bool queueMacro(Interpreter& it, std::int32_t objectIndex, int mode);
// A command record for the holder's own value key; false when none is queued.
bool queueVariableCommand(Interpreter& it, VariableRecord& holder, int mode);

// The largest list index of a holder; 0 when none.
std::int32_t listMaxIndex(const Interpreter& it, const VariableRecord& holder);

// One line of "history.hst"; false when none was written.
bool writeHistoryLine(Interpreter& it, VariableRecord& holder, int origin);

}  // namespace engine::interp

#pragma once
// The statements of the current object, one after the other.
#include <cstdint>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

int runByteCode(Interpreter& it);
// Runs the object's code as the current object and clears it afterwards;
// the result of `runByteCode`.
int runObject(Interpreter& it, ObjectRecord& object);

}  // namespace engine::interp

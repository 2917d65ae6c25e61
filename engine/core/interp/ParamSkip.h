#pragma once
// Stepping over the rest of a statement's parameter list.
#include "engine/core/interp/Interpreter.h"
#include "format/ByteCode.h"

namespace engine::interp {

// Moves past the next ")" of the code, or to the code's end.
inline void skipToCloseParen(Interpreter& it) {
  while (!it.atEnd())
    if (it.take() == format::bc::kCloseParen) return;
}

}  // namespace engine::interp

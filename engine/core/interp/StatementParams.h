#pragma once
// Parameters of statements and functions beyond the plain operand forms.
#include <optional>
#include <string>

#include "engine/core/interp/Evaluator.h"
#include "format/ByteCode.h"

namespace engine::interp {

// A text parameter (an expression or an operand); none when it gives no text.
inline std::optional<std::string> readTextParam(Interpreter& it) {
  bool ok = false;
  ValueRecord v = readValueParam(it, ValueType::Text, ok);
  if (!ok || !v.text) return std::nullopt;
  return std::move(v.text);
}

// Moves past the next ")" of the code, or to the code's end.
inline void skipToCloseParen(Interpreter& it) {
  while (!it.atEnd())
    if (it.take() == format::bc::kCloseParen) return;
}

}  // namespace engine::interp

#pragma once
// The parts of an object that composite value texts join: its status
// variables and the variables its device's extension record names.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "engine/core/ValueConvert.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// V(n): the variable of the n-th status variable entry (from 1); none when
// the object has fewer entries or the index lies outside the table.
inline const VariableRecord* statusVar(interp::Interpreter& it, const ObjectRecord& o, int n) {
  if (n < 1 || o.statusVars.size() < static_cast<std::size_t>(n)) return nullptr;
  return it.tables.variable(o.statusVars[static_cast<std::size_t>(n - 1)]);
}

inline std::int32_t integerOf(const ValueRecord& v) {
  if (v.type == ValueType::Real) return static_cast<std::int32_t>(v.real);
  return static_cast<std::int32_t>(v.number);
}

// A variable as a part: lists and integers in decimal, else its display
// text; empty when there is no variable.
inline std::string partText(interp::Interpreter& it, const VariableRecord* v) {
  if (!v) return std::string();
  if (v->value.type == ValueType::List || v->value.type == ValueType::Integer)
    return std::to_string(integerOf(v->value));
  return makeValueText(it.holderOf(*v), kListAsNumbers, true).text.value_or("");
}
inline std::string partText(interp::Interpreter& it, std::int32_t variableIndex) {
  return partText(it, it.tables.variable(variableIndex));
}

// first "%" part "%" part ...
inline std::string joinParts(std::string first, std::initializer_list<std::string> parts) {
  for (const std::string& p : parts) first += "%" + p;
  return first;
}

}  // namespace engine::services

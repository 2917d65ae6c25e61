/*
 * Holds the parts of the execution context that are too long for the header: set-up, table
 * lookups, fault handling and the value view of a variable. Deadbands are found through indexOf,
 * which remembers the positions it has searched for.
 */
#include "engine/core/interp/Interpreter.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "format/ByteCode.h"

namespace engine::interp {

Interpreter::Interpreter(EngineState& s, ProgramTables& t)
    : state(s),
      tables(t),
      runtime(t.objects.size()),
      deadbands(t.variables.size()),
      absoluteTargets(t.formatVersion21),
      sleepMs([](std::int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }),
      random(static_cast<std::uint32_t>(s.clock.source().utcNow())) {}

std::int32_t Interpreter::indexOf(const VariableRecord& variable) const {
  // The cache is keyed by record address and entries are not checked again, so records must keep
  // their address and position. Misses are not stored and scan the whole table each time.
  if (const auto at = variablePositions.find(&variable); at != variablePositions.end()) return at->second;
  for (std::size_t i = 0; i < tables.variables.size(); ++i) {
    if (tables.variables[i].get() == &variable) {
      variablePositions.emplace(&variable, static_cast<std::int32_t>(i));
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

HistoryDeadband& Interpreter::deadbandOf(const VariableRecord& variable) {
  const std::int32_t i = indexOf(variable);
  static thread_local HistoryDeadband spare;
  if (i < 0) {
    // A variable outside the tables gets a fresh deadband on each call, so nothing is remembered
    // between its writes.
    spare = HistoryDeadband{};
    return spare;
  }
  // Growing may move the elements, so a reference returned earlier must not be kept across calls.
  if (static_cast<std::size_t>(i) >= deadbands.size()) deadbands.resize(static_cast<std::size_t>(i) + 1);
  return deadbands[i];
}

std::int64_t Interpreter::randomInRange(std::int64_t low, std::int64_t high) {
  // The distribution requires low <= high; an equal or reversed range gives low.
  if (high <= low) return low;
  std::uniform_int_distribution<std::int64_t> d(low, high);
  return d(random);
}

void Interpreter::markFault() {
  codeFault = true;
  // With the counter at the end, atEnd() is true and later reads fail too.
  if (current) current->programCounter = end();
}

ValueHolder Interpreter::holderOf(const VariableRecord& variable) const {
  ValueHolder h;
  h.value = variable.value;
  h.decimals = variable.decimals;
  const bool wantsList = variable.value.type == ValueType::List;
  if (isMainValue(variable)) {
    h.itemListKind = ItemListKind::Object;
    // isMainValue has already shown that the owner is not null. The list text is copied only for
    // List values.
    if (wantsList && variable.owner->typeInfo) h.itemList = *variable.owner->typeInfo;
  } else if (const TypeRecord* type = tables.type(variable.typeIndex)) {
    h.itemListKind = ItemListKind::Type;
    if (wantsList) h.itemList = type->text;
  }
  if (variable.owner) h.ownerDecimals = variable.decimals;
  return h;
}

std::string Interpreter::objectName(const ObjectRecord* object) const {
  return object && object->name ? *object->name : std::string();
}

}  // namespace engine::interp

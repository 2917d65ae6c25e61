#include "compiler/CompilerState.h"

#include <algorithm>

namespace compiler {

namespace {
// The character traits compare bytes as unsigned values (with memcmp).
bool lessBytes(const std::string& a, const std::string& b) {
  return a.compare(b) < 0;
}
}  // namespace

TVar* insertVariable(CompilerState& state, std::unique_ptr<TVar> var) {
  if (state.variablesUnordered) {
    TVar* raw = var.get();
    state.variables.push_back(std::move(var));
    return raw;
  }
  auto pos = std::upper_bound(
      state.variables.begin(), state.variables.end(), var->name,
      [](const std::string& name, const std::unique_ptr<TVar>& v) { return lessBytes(name, v->name); });
  TVar* raw = var.get();
  state.variables.insert(pos, std::move(var));
  return raw;
}

void deferVariableOrder(CompilerState& state) {
  state.variablesUnordered = true;
}

void orderVariables(CompilerState& state) {
  if (!state.variablesUnordered) return;
  state.variablesUnordered = false;
  // Stable: equal names keep the order in which they came, as one
  // insertion after another would have placed them.
  std::stable_sort(state.variables.begin(), state.variables.end(),
                   [](const std::unique_ptr<TVar>& a, const std::unique_ptr<TVar>& b) {
                     return lessBytes(a->name, b->name);
                   });
}

TVar* appendVariable(CompilerState& state, std::unique_ptr<TVar> var) {
  TVar* raw = var.get();
  state.variables.push_back(std::move(var));
  return raw;
}

}  // namespace compiler

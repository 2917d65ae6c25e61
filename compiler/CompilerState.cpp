#include "compiler/CompilerState.h"
#include "compiler/TextHelpers.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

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

namespace {

// Eight bytes of a name from `from` on as a number in byte order, zeros
// behind its end.
std::uint64_t nameBytes(const std::string& name, std::size_t from) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::size_t at = from + i;
    v = v << 8 | (at < name.size() ? static_cast<unsigned char>(name[at]) : 0u);
  }
  return v;
}

}  // namespace

void orderVariables(CompilerState& state) {
  if (!state.variablesUnordered) return;
  state.variablesUnordered = false;
  // The first sixteen bytes of each name stand beside it, so that the sort
  // compares numbers and reads the names themselves only where those are
  // equal: the order is the names' byte order all the same. Stable: equal
  // names keep the order in which they came, as one insertion after
  // another would have placed them.
  struct Keyed {
    std::uint64_t first, second;
    std::size_t at;
  };
  std::vector<std::unique_ptr<TVar>>& vars = state.variables;
  std::vector<Keyed> keyed;
  keyed.reserve(vars.size());
  for (std::size_t i = 0; i < vars.size(); ++i)
    keyed.push_back({nameBytes(vars[i]->name, 0), nameBytes(vars[i]->name, 8), i});
  std::stable_sort(keyed.begin(), keyed.end(), [&vars](const Keyed& a, const Keyed& b) {
    if (a.first != b.first) return a.first < b.first;
    if (a.second != b.second) return a.second < b.second;
    return lessBytes(vars[a.at]->name, vars[b.at]->name);
  });
  std::vector<std::unique_ptr<TVar>> ordered;
  ordered.reserve(vars.size());
  for (const Keyed& k : keyed) ordered.push_back(std::move(vars[k.at]));
  vars = std::move(ordered);
}

void addObjectPosition(CompilerState& state, std::int32_t position) {
  const std::string& name = state.objects[static_cast<std::size_t>(position)]->name;
  state.objectSlots.insert(text::hashText(name), position, [&](std::int32_t at) {
    return state.objects[static_cast<std::size_t>(at)]->name == name;
  });
}

std::int32_t objectPositionOf(const CompilerState& state, std::string_view name) {
  return state.objectSlots.find(text::hashText(name), [&](std::int32_t at) {
    const auto i = static_cast<std::size_t>(at);
    return i < state.objects.size() && state.objects[i]->name == name;
  });
}

TVar* appendVariable(CompilerState& state, std::unique_ptr<TVar> var) {
  TVar* raw = var.get();
  state.variables.push_back(std::move(var));
  return raw;
}

}  // namespace compiler

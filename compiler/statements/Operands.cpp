#include "compiler/statements/Operands.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "compiler/Numbering.h"
#include "compiler/TextHelpers.h"
#include "format/ByteCode.h"

namespace compiler::statements {

namespace {

bool hasDecimalSeparator(const CompilerState& state, std::string_view text) {
  return (state.decimalSeparator != 0 && text.find(state.decimalSeparator) != std::string_view::npos) ||
         text.find('.') != std::string_view::npos;
}

// The usual decimal conversion: optional sign, digits as far as they go;
// saturates far outside the 32-bit range.
long long leadingInteger(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    if (value < 100000000000LL) value = value * 10 + (text[i] - '0');
  }
  return negative ? -value : value;
}

std::uint32_t hashName(std::string_view bytes) {
  return text::hashText(bytes);
}

bool sameBytes(const char* a, std::string_view b) {
  return b.empty() || std::memcmp(a, b.data(), b.size()) == 0;
}

// A name given as one text, or as two joined by a ".".
struct NameParts {
  std::string_view first;
  std::string_view second;
  bool joined = false;

  std::size_t size() const { return joined ? first.size() + 1 + second.size() : first.size(); }
  // The hash of the whole name, joined first where it is two texts.
  std::uint32_t hash() const {
    if (!joined) return hashName(first);
    char room[128];
    if (size() > sizeof room) return hashName(std::string(first) + "." + std::string(second));
    std::memcpy(room, first.data(), first.size());
    room[first.size()] = '.';
    if (!second.empty()) std::memcpy(room + first.size() + 1, second.data(), second.size());
    return hashName(std::string_view(room, size()));
  }
  bool equals(const char* name) const {
    if (!sameBytes(name, first)) return false;
    return !joined || (name[first.size()] == '.' && sameBytes(name + first.size() + 1, second));
  }
};

// The named variables stand in byte order ahead of the pooled hidden ones
// ("#" and a number, never a "."); while their number stays the same, the
// first position of each name is kept in a hash table.
void indexNamedVariables(const CompilerState& state, std::size_t named) {
  auto& slots = state.namedVariableSlots;
  std::size_t size = 16;
  while (size < 2 * named) size *= 2;
  slots.assign(size, {});
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i < named; ++i) {
    const std::string& name = state.variables[i]->name;
    const std::uint32_t h = hashName(name);
    for (std::size_t at = h & mask;; at = (at + 1) & mask) {
      CompilerState::NamedVariableSlot& slot = slots[at];
      if (!slot.name) {
        slot = {name.data(), static_cast<std::uint32_t>(name.size()), h, static_cast<std::int32_t>(i)};
        break;
      }
      if (slot.hash == h && slot.size == name.size() && sameBytes(slot.name, name))
        break;  // the first of equal names stays
    }
  }
  state.namedVariablesIndexed = named;
}

// Table position of the first variable of that name (which holds a "."),
// -1 when none.
std::ptrdiff_t findNamedVariable(const CompilerState& state, const NameParts& name) {
  const auto& vars = state.variables;
  const std::size_t hidden = state.hiddenCount > 0 ? static_cast<std::size_t>(state.hiddenCount) : 0;
  const std::size_t named = vars.size() - std::min(hidden, vars.size());
  if (state.namedVariablesIndexed != named) indexNamedVariables(state, named);
  const auto& slots = state.namedVariableSlots;
  const std::size_t mask = slots.size() - 1;
  const std::uint32_t h = name.hash();
  const std::size_t size = name.size();
  for (std::size_t at = h & mask;; at = (at + 1) & mask) {
    const CompilerState::NamedVariableSlot& slot = slots[at];
    if (!slot.name) return -1;
    if (slot.hash == h && slot.size == size && name.equals(slot.name)) return slot.position;
  }
}

bool namesMember(const std::string& name, std::string_view object) {
  return name.size() > object.size() && name[object.size()] == '.' &&
         name.compare(0, object.size(), object) == 0;
}

// The variables of one object stand together in the name-ordered table:
// found once through its value variable (or by bisection), they are then
// searched among themselves.
void findMemberRange(const CompilerState& state, std::string_view object, std::size_t named) {
  const auto& vars = state.variables;
  CompilerState::MemberRange& range = state.memberRange;
  range.object.assign(object);
  range.indexed = named;
  std::size_t first = 0;
  if (const std::ptrdiff_t at = findNamedVariable(state, NameParts{object, object, true}); at >= 0) {
    first = static_cast<std::size_t>(at);
    while (first > 0 && namesMember(vars[first - 1]->name, object)) --first;
  } else {
    std::string prefix(object);
    prefix += '.';
    first = static_cast<std::size_t>(
        std::lower_bound(
            vars.begin(), vars.begin() + static_cast<std::ptrdiff_t>(named), prefix,
            [](const std::unique_ptr<TVar>& v, const std::string& p) { return v->name.compare(p) < 0; }) -
        vars.begin());
  }
  std::size_t last = first;
  while (last < named && namesMember(vars[last]->name, object)) ++last;
  range.first = first;
  range.last = last;
}

// Table position of the first variable named object + "." + own, -1 when
// none.
std::ptrdiff_t findMemberVariable(const CompilerState& state, std::string_view object, std::string_view own) {
  const NameParts name{object, own, true};
  if (state.variablesUnordered) return findNamedVariable(state, name);
  const auto& vars = state.variables;
  const std::size_t hidden = state.hiddenCount > 0 ? static_cast<std::size_t>(state.hiddenCount) : 0;
  const std::size_t named = vars.size() - std::min(hidden, vars.size());
  const CompilerState::MemberRange& range = state.memberRange;
  if (range.indexed != named || range.object != object) findMemberRange(state, object, named);
  // Few of them as a rule; many are better found through the hash table.
  if (range.last - range.first > 16) return findNamedVariable(state, name);
  const std::size_t size = name.size();
  for (std::size_t i = range.first; i < range.last; ++i) {
    const std::string& n = vars[i]->name;
    if (n.size() == size && name.equals(n.data())) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

}  // namespace

std::int32_t poolNumber(CompilerState& state, std::string_view text) {
  return poolLiteralIndex(state, text, hasDecimalSeparator(state, text) ? 4 : 3);
}

std::int32_t poolText(CompilerState& state, std::string_view text) {
  return poolLiteralIndex(state, text, 5);
}

void emitNumber(StatementContext& ctx, const std::string& token) {
  std::vector<std::uint8_t>& bytes = ctx.scratch();
  const long long value = leadingInteger(token);
  if (hasDecimalSeparator(ctx.state, token) || !format::bc::appendInteger(bytes, value)) {
    bytes.clear();
    format::bc::appendVariable(bytes, poolNumber(ctx.state, token));
  }
  ctx.put(bytes);
}

std::int32_t resolveVariable(const CompilerState& state, std::string_view objectName,
                             std::string_view token) {
  if (token.find('.', 1) != std::string_view::npos)
    return static_cast<std::int32_t>(findNamedVariable(state, NameParts{token, {}, false}));
  const std::ptrdiff_t own = findNamedVariable(state, NameParts{token, token, true});
  const std::ptrdiff_t member = findMemberVariable(state, objectName, token);
  // The first of the two in table order.
  const std::ptrdiff_t at = own < 0 ? member : (member < 0 ? own : std::min(own, member));
  return at < 0 ? -1 : state.variables[static_cast<std::size_t>(at)]->index;
}

std::int32_t resolveParameterVariable(const CompilerState& state, const std::string& objectName,
                                      const std::string& token) {
  const bool dotted = token.find('.') != std::string::npos;
  int idx = findVariable(state, dotted ? token : objectName + "." + token);
  if (idx < 0) idx = findVariable(state, token);
  if (idx < 0) idx = findVariable(state, token + "." + token);
  return idx < 0 ? -1 : state.variables[static_cast<std::size_t>(idx)]->index;
}

std::int32_t checkHeatingObject(CompilerState& state, std::int32_t objectIndex, std::int32_t currentIndex) {
  for (auto& object : state.objects) {
    if (object->index == objectIndex) {
      object->reductionRefs += std::to_string(currentIndex) + ";";
      return object->odc;
    }
  }
  return 0;
}

bool isDirectVariable(const std::string& token, std::int32_t& index) {
  if (token.size() < 2 || token[0] != '#') return false;
  for (std::size_t i = 1; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
  }
  const auto [end, ec] = std::from_chars(token.data() + 1, token.data() + token.size(), index);
  return ec == std::errc() && end == token.data() + token.size();
}

}  // namespace compiler::statements

/*
 * Applies lists of "target=value" items to variables, addressed by index or by name. Both ways
 * split the list up to its first empty field, take each item apart, strip quotes and pass the
 * value to setObjectValue, as text or, for an unquoted value of a list variable, as a number. By
 * index, unusable items are skipped; by name, the first unknown name ends the run and the items
 * before it stay applied.
 */
#include "engine/services/SetVariables.h"

#include "engine/core/NumberText.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/services/ValueItems.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::services {

namespace {

constexpr int kOriginByIndex = 7;
constexpr int kOriginByName = 8;
constexpr int kChangeBitsStatus = 16;

struct Assignment {
  std::string target;
  std::string value;
  bool hasValue = false;
};

// Split at the first "=" behind the first character.
Assignment splitItem(const std::string& item) {
  // The search starts at the second character, so "=a=5" gives the target "=a" and the value "5".
  const std::size_t eq = item.size() > 1 ? item.find('=', 1) : std::string::npos;
  if (eq == std::string::npos) return {item, {}, false};
  return {item.substr(0, eq), item.substr(eq + 1), true};
}

// A value in double quotes (or, by name, behind a backslash) loses its first
// and last character.
bool unquote(std::string& value, bool backslashToo) {
  if (value.empty() || !(value.front() == '"' || (backslashToo && value.front() == '\\'))) return false;
  // A lone quote has no second character to drop and becomes an empty text.
  value = value.size() >= 2 ? value.substr(1, value.size() - 2) : std::string();
  return true;
}

}  // namespace

void setVariablesByIndex(interp::Interpreter& it, const std::string& list) {
  for (const std::string& item : fieldsUntilEmpty(list)) {
    Assignment a = splitItem(item);
    if (!a.hasValue) continue;
    const std::int64_t index = leadingInteger(a.target);
    // Checked in 64 bits before the index is narrowed, so a huge number cannot wrap round to a
    // valid index.
    if (index < 0 || index >= it.variableCount()) continue;
    VariableRecord* v = it.tables.variable(static_cast<std::int32_t>(index));
    if (!v) continue;
    const bool quoted = unquote(a.value, false);
    if (quoted || v->value.type != ValueType::List) {
      interp::setObjectValue(it, *v, ValueRecord::textValue(a.value), interp::kSourceProgram, true,
                             kOriginByIndex);
    } else {
      interp::setObjectValue(it, *v, ValueRecord::list(static_cast<std::int32_t>(leadingInteger(a.value))),
                             interp::kSourceProgram, true, kOriginByIndex);
    }
  }
}

int setVariablesByName(interp::Interpreter& it, const std::string& list) {
  int k = 1;
  for (const std::string& item : fieldsUntilEmpty(list)) {
    Assignment a = splitItem(item);
    VariableRecord* v = it.tables.variable(findVariable(it.tables, a.target));
    // For "A=1;X=2;B=3" with X unknown the result is -2: A is changed, B is not.
    if (!v) return -k;
    const bool quoted = unquote(a.value, true);
    if (quoted || v->value.type != ValueType::List) {
      // An empty text changes no value here; it only queues the owner's macro, when the variable
      // stands for its owner.
      if (!a.value.empty()) {
        interp::setObjectValue(it, *v, ValueRecord::textValue(a.value), interp::kSourceProgram, false,
                               kOriginByName);
      } else if (v->usesOwnerTypeInfo && v->owner) {
        interp::queueMacro(it, v->owner->index, 1);
      }
    } else if (a.value.empty() || a.value.front() != '*') {
      // For an unquoted list value a leading "*" marks a command instead of a number. Only "*s" on
      // a blind has an effect; other commands are ignored but still count as a position.
      interp::setObjectValue(it, *v, ValueRecord::list(static_cast<std::int32_t>(leadingInteger(a.value))),
                             interp::kSourceApp, false, kOriginByName);
    } else if (a.value == "*s" && v->usesOwnerTypeInfo && v->owner &&
               devcode::isBlindFamily(v->owner->devCode)) {
      interp::queueObjectChange(it, interp::kSourceProgram, *v->owner, true, kChangeBitsStatus);
    }
    ++k;
  }
  return 1;
}

}  // namespace engine::services

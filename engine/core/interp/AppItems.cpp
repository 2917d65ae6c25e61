/*
 * Builds the items that carry variable values to apps. reportAppChange filters first, then has
 * appItemValue write the value and appends name, value and end mark to the shared app state.
 * Lists, integers and reals leave appItemValue early and unquoted; other types take their display
 * text from getValueAs.
 */
#include "engine/core/interp/AppItems.h"

#include <cstdio>

#include "engine/core/ValueConvert.h"
#include "format/TextCodes.h"

namespace engine::interp {

namespace {

constexpr std::size_t kChangeTextMax = 512;
constexpr std::int64_t kStaleSeconds = 600;
constexpr std::int32_t kBitDateTime = 4;

}  // namespace

std::optional<std::string> appItemValue(const Interpreter& it, const VariableRecord& v, bool forChange) {
  switch (v.value.type) {
    case ValueType::None:
      return std::nullopt;
    case ValueType::List:
    case ValueType::Integer:
      return std::to_string(v.value.number);
    case ValueType::Real: {
      char buf[64];
      std::snprintf(buf, sizeof buf, "%.6f", v.value.real);
      return std::string(buf);
    }
    default:
      break;
  }
  ValueRecord shown = getValueAs(it.holderOf(v), ValueType::Text, it.decimalPoint());
  if (!shown.text) return std::nullopt;
  std::string text = std::move(*shown.text);
  if (forChange) {
    // The quotes are added after this cut, so the finished value can reach 514 characters.
    if (text.size() > kChangeTextMax) {
      text.resize(kChangeTextMax - 3);
      text.append("...");
    }
  } else if (v.owner && (v.owner->bitInfos & kBitDateTime) &&
             it.localNow() - v.value.number > kStaleSeconds) {
    text.assign(1, ' ');
  }
  format::StringReplaceAll(text, "<<", "\r\n");
  text.insert(text.begin(), '"');
  text.push_back('"');
  return text;
}

void reportAppChange(Interpreter& it, const VariableRecord& holder) {
  // Checked first so that no text is built when nobody would receive it.
  if (it.state.counts.appClients.load() <= 0 || !(holder.varFlags & kAppReportedFlags)) return;
  const std::optional<std::string> value = appItemValue(it, holder, true);
  if (!value) return;
  // An object's main value goes out under the object's name, other variables under their own.
  const std::string name = it.isMainValue(holder) ? it.objectName(holder.owner) : holder.name;
  it.state.apps.append(name + "=" + *value + kAppEntryEnd);
}

}  // namespace engine::interp

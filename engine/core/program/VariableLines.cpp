// "@VAR=" sections: one variable record each.
#include "engine/core/ValueText.h"
#include "engine/core/program/KeyText.h"
#include "engine/core/program/ReaderContext.h"

namespace engine::program {
namespace {

using keytext::keyValue;
using keytext::toInt;

// Clears number, real and text together, so no payload of an earlier type remains under the new
// one.
void resetPayload(ValueRecord& value, std::uint8_t type) {
  value.type = static_cast<ValueType>(type);
  value.number = 0;
  value.real = 0.0;
  value.text.reset();
}

// Reads the text according to the type already set, so the "VT=" line has to come before "SV=". In
// the other order the start value is read under the old type and then wiped by resetPayload.
void setStartValue(ValueRecord& value, std::string_view text) {
  switch (static_cast<int>(value.type)) {
    case 2:
    case 3:
      value.number = toInt(text);
      break;
    case 4:
      value.real = keytext::toDouble(text);
      break;
    case 5:
      value.text = std::string(text);
      break;
    case 6:
    case 8:
      value.number = parseTimeText(text, ' ');
      break;
    case 7:
      value.number = parseDateText(text, ' ');
      break;
    default:
      value.number = 0;  // none, boolean and unknown types start at 0
      break;
  }
}

}  // namespace

void openVariableSection(ReaderContext& ctx, std::int32_t n) {
  auto& vars = ctx.tables.variables;
  ctx.variable = nullptr;
  // With 10 variables the valid numbers are 0 to 9; the slots must exist before the first section
  // opens.
  if (n < 0 || static_cast<std::size_t>(n) >= vars.size()) {
    ctx.fail("variable section " + std::to_string(n) + " outside the variable count " +
             std::to_string(vars.size()));
    return;
  }
  // Refused because a second section would replace the first record.
  if (vars[n]) {
    ctx.fail("second section for variable " + std::to_string(n));
    return;
  }
  vars[n] = std::make_unique<VariableRecord>();
  ctx.variable = vars[n].get();
}

constexpr std::string_view kVariableKeys[] = {"NA=", "OI=", "VS=", "VT=", "NK=", "YI=", "SV=", "VY=", "VO="};

void parseVariableLine(ReaderContext& ctx, std::string_view line) {
  const keytext::KeyLine kl(line, kVariableKeys);
  VariableRecord* v = ctx.variable;
  if (!v) return;
  if (auto s = kl.value("NA=", ';')) {
    v->name = *s;
    return;
  }
  if (auto s = kl.value("OI=", ';')) {
    const std::int32_t owner = toInt(*s);
    // A negative owner is ignored and leaves ownerIndex as it was.
    if (owner >= 0) v->ownerIndex = owner;
    return;
  }
  if (auto s = kl.value("VS=", ';')) {
    v->varFlags = static_cast<std::uint8_t>(toInt(*s));
    // Only the lowest bit counts here: flags 5 give 1, flags 4 give 0.
    v->usesOwnerTypeInfo = (v->varFlags & 1) ? 1 : 0;
    return;
  }
  if (auto s = kl.value("VT=", ';')) {
    resetPayload(v->value, static_cast<std::uint8_t>(toInt(*s)));
    return;
  }
  if (auto s = kl.value("NK=", ';')) {
    v->decimals = static_cast<std::uint8_t>(toInt(*s));
    return;
  }
  if (auto s = kl.value("YI=", ';')) {
    v->typeIndex = toInt(*s);
    return;
  }
  if (auto s = kl.rest("SV=")) {
    setStartValue(v->value, *s);
    return;
  }
  if (auto s = kl.value("VY=", ';')) v->statusKey = std::string(*s);
}

}  // namespace engine::program

/*
 * Turns variables into the text items of a query answer: the request is split into fields, a name
 * is completed and found by a linear scan, and valueItem joins value text and list text. The
 * detail argument steers both halves: from 2 the list entries are appended, from 3 a list value is
 * also given as its index instead of its display text.
 */
#include "engine/services/ValueItems.h"

#include "engine/core/ValueConvert.h"
#include "format/TextCodes.h"

namespace engine::services {

std::vector<std::string> fieldsUntilEmpty(const std::string& text) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // A text of "A;B;;C" gives A and B; "A;" gives A and stops at the empty field behind the
  // separator.
  while (start <= text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    if (end == start) break;
    out.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

std::string completeVariableName(const std::string& name) {
  // The search starts at 1, so ".A" counts as having no dot and becomes ".A..A", while "A." stays
  // as it is.
  if (name.size() > 1 && name.find('.', 1) != std::string::npos) return name;
  return name + "." + name;
}

std::int32_t findVariable(const ProgramTables& tables, const std::string& name) {
  const std::string full = completeVariableName(name);
  for (std::size_t i = 0; i < tables.variables.size(); ++i)
    if (tables.variables[i] && tables.variables[i]->name == full) return static_cast<std::int32_t>(i);
  return -1;
}

std::string variableValueText(const interp::Interpreter& it, const VariableRecord& v, int detail) {
  if (v.value.type == ValueType::List && detail > 2) return std::to_string(v.value.number);
  if (v.value.type == ValueType::Text) return "\"" + v.value.text.value_or(std::string()) + "\"";
  const ValueRecord text = getValueAs(it.holderOf(v), ValueType::Text, it.decimalPoint());
  return text.text.value_or(std::string());
}

std::string listEntries(const interp::Interpreter& it, const VariableRecord& v, std::size_t maxBase) {
  std::string base;
  if (v.usesOwnerTypeInfo) {
    if (v.owner && v.owner->typeInfo) base = v.owner->typeInfo->substr(0, maxBase);
  } else if (const TypeRecord* type = it.tables.type(v.typeIndex)) {
    base = type->name + ";";
    // The type's text goes in whole or not at all, unlike the owner's text, which is cut. With
    // maxBase 255 and the name MODE, a text of 249 characters fits and one of 250 is left out.
    if (base.size() + type->text.size() < maxBase) base += type->text;
  }
  return format::CollectNumberedLines(base);
}

std::string listPart(const interp::Interpreter& it, const VariableRecord& v, int detail) {
  if (detail <= 1 || v.value.type != ValueType::List) return std::string();
  std::string entries = listEntries(it, v, 255);
  if (entries.empty()) return entries;
  // A ";" ends the whole item, so the entries inside the brackets need another separator.
  for (char& c : entries)
    if (c == ';') c = '&';
  return "[" + entries + "]";
}

std::string valueItem(const interp::Interpreter& it, const std::string& field, const VariableRecord& v,
                      int detail) {
  return field + "=" + variableValueText(it, v, detail) + listPart(it, v, detail) + ";";
}

}  // namespace engine::services

#pragma once
// Names, value texts and list texts of variables as the query methods give
// them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// A name without "." after its first character names an object's own value
// variable: LAMP becomes LAMP.LAMP.
std::string completeVariableName(const std::string& name);
// Index of the first variable of that (completed) name; -1 when none.
std::int32_t findVariable(const ProgramTables& tables, const std::string& name);

// The value as display text; a list value with detail above 2 as its index,
// texts in double quotes.
std::string variableValueText(const interp::Interpreter& it, const VariableRecord& v, int detail);
// The display texts of the numbered entries of the variable's list, each
// followed by ";", from a base text of at most maxBase characters; empty
// when there are none.
std::string listEntries(const interp::Interpreter& it, const VariableRecord& v, std::size_t maxBase);
// "[" + entries with "&" for ";" + "]" for a list variable with detail
// above 1; empty otherwise.
std::string listPart(const interp::Interpreter& it, const VariableRecord& v, int detail);

// The fields of text split at ";", from the first up to the first empty
// one. Double quotes do not protect a separator.
std::vector<std::string> fieldsUntilEmpty(const std::string& text);

// One "field=value[list];" item.
std::string valueItem(const interp::Interpreter& it, const std::string& field, const VariableRecord& v,
                      int detail);

// The "field=value[list];" items of "getvarbyidx" and "getvarbyname" for
// the fields of list that find a variable, without the last ";".
template <class Find>
std::string valueItems(const interp::Interpreter& it, const std::string& list, int detail, Find find) {
  std::string out;
  for (const std::string& field : fieldsUntilEmpty(list))
    if (const VariableRecord* v = find(field)) out += valueItem(it, field, *v, detail);
  if (!out.empty()) out.pop_back();
  return out;
}

}  // namespace engine::services

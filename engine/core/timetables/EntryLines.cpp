/*
 * Turns semicolon-separated lines into time-table entries and gives an entry's value back as text.
 * A line is split into views, its object is looked up, and the object's value type decides how the
 * value field is read. The parse functions for presence and macro lines only resolve the "#"
 * reference, then pass the fields to the make functions, which also serve callers that already
 * know the index.
 */
#include "engine/core/timetables/EntryLines.h"

#include "engine/core/ValueConvert.h"
#include "engine/core/ValueText.h"
#include "engine/core/program/KeyText.h"

namespace engine::timetables {

namespace kt = keytext;

namespace {

// Field numbers start at 1, as in the line forms. A missing field reads as empty, so a short line
// never reaches past the vector.
std::string_view at(const std::vector<std::string_view>& fields, std::size_t k) {
  return k >= 1 && k <= fields.size() ? fields[k - 1] : std::string_view();
}

// "#" and an object index; -1 for anything else.
std::int32_t objectReference(std::string_view field) {
  if (field.size() < 2 || field[0] != '#') return -1;
  return kt::toInt(field.substr(1));
}

// The record must carry the index asked for; a lookup that returned any other record counts as no
// object.
const ObjectRecord* objectAt(const ProgramTables& tables, std::int32_t index) {
  const ObjectRecord* o = tables.object(index);
  return o && o->index == index ? o : nullptr;
}

}  // namespace

ValueRecord entryValue(ValueType type, std::string_view text, bool withTimes) {
  ValueRecord v;
  v.type = type;
  switch (type) {
    case ValueType::List:
    case ValueType::Integer:
      v.number = kt::toInt(text);
      break;
    case ValueType::Real:
      v.real = kt::toDouble(text);
      break;
    case ValueType::Text:
      v.text = std::string(text);
      break;
    case ValueType::Boolean:
      // Only the exact capitals count as a word; other text is judged by its number, so "2" is
      // true.
      v.number = text == "WAHR" || kt::toInt(text) != 0;
      break;
    case ValueType::Time:
      if (withTimes) v.number = parseTimeText(text, ' ');
      break;
    case ValueType::Date:
      if (withTimes) v.number = parseDateText(text, ' ');
      break;
    case ValueType::DateTime:
      if (withTimes) v.number = parseDateTimeText(text, ' ');
      break;
    case ValueType::None:
      break;
  }
  return v;
}

ValueType valueTypeOf(const ObjectRecord& object) {
  return object.valueVar ? object.valueVar->value.type : ValueType::None;
}

TimeTableEntry parseTimeTableEntry(const ObjectRecord& object, std::string_view line) {
  const auto f = kt::split(line, ';');
  TimeTableEntry e;
  // The cast keeps the low eight bits, so 257 would become 1.
  e.mask = static_cast<std::uint8_t>(kt::toInt(at(f, 2)));
  e.time = kt::toInt(at(f, 3));
  e.duration = kt::toInt(at(f, 4));
  e.value = entryValue(valueTypeOf(object), at(f, 1), true);
  return e;
}

// Field 4, the object, is not read here because the index arrives separately. Without an object
// there is no value type to read field 5 by, so no entry is made.
std::optional<PsiEntry> makePsiEntry(const ProgramTables& tables, std::int32_t object,
                                     const std::vector<std::string_view>& f) {
  const ObjectRecord* o = objectAt(tables, object);
  if (!o) return std::nullopt;
  PsiEntry e;
  e.object = object;
  e.mask = static_cast<std::uint8_t>(kt::toInt(at(f, 1)));
  e.from = kt::toInt(at(f, 2));
  e.to = kt::toInt(at(f, 3));
  e.duration = kt::toInt(at(f, 6));
  e.randomPart = kt::toInt(at(f, 7));
  // Without times, a time or date value keeps its type but its text is ignored.
  e.value = entryValue(valueTypeOf(*o), at(f, 5), false);
  return e;
}

std::optional<MacroTimeEntry> makeMacroTimeEntry(const ProgramTables& tables, std::int32_t object,
                                                 const std::vector<std::string_view>& f) {
  if (!objectAt(tables, object)) return std::nullopt;
  MacroTimeEntry e;
  e.macro = object;
  e.mask = static_cast<std::uint8_t>(kt::toInt(at(f, 1)));
  e.time = kt::toInt(at(f, 2));
  return e;
}

std::optional<PsiEntry> parsePsiEntry(const ProgramTables& tables, std::string_view line) {
  const auto f = kt::split(line, ';');
  return makePsiEntry(tables, objectReference(at(f, 4)), f);
}

std::optional<MacroTimeEntry> parseMacroTimeEntry(const ProgramTables& tables, std::string_view line) {
  const auto f = kt::split(line, ';');
  return makeMacroTimeEntry(tables, objectReference(at(f, 3)), f);
}

std::string fileValueText(const ObjectRecord& object, const TimeTableEntry& entry) {
  const ValueRecord& v = entry.value;
  // entryValue reads list values as whole numbers, so writing the index lets the text be read
  // back. An item's name would not survive that.
  if (v.type == ValueType::List) return std::to_string(v.number);
  const int decimals = object.valueVar ? object.valueVar->decimals : 2;
  // A value without display text is written as an empty string.
  return displayText(v, nullptr, decimals).value_or(std::string());
}

}  // namespace engine::timetables

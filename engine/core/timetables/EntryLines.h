#pragma once
// The line forms of switching times, presence-simulation entries and macro
// times, and the value of an entry read by its object's value type.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/program/ProgramTables.h"

namespace engine::timetables {

// The value of an entry of the given type read from text: lists and
// integers as whole numbers, reals with "," or ".", texts as they are,
// booleans as "WAHR" or a number other than 0. Times and dates are read
// only for object switching times (withTimes); other types get payload 0.
ValueRecord entryValue(ValueType type, std::string_view text, bool withTimes);

// The value type of an object's value; None when it has no value.
ValueType valueTypeOf(const ObjectRecord& object);

// "value;mask;time;duration": a new switching time of the object.
TimeTableEntry parseTimeTableEntry(const ObjectRecord& object, std::string_view line);

// Presence simulation "mask;from;to;object;value;duration;random part" and
// macro time "mask;time;object", the object given by its index. Nothing
// when the index names no object.
std::optional<PsiEntry> makePsiEntry(const ProgramTables& tables, std::int32_t object,
                                     const std::vector<std::string_view>& fields);
std::optional<MacroTimeEntry> makeMacroTimeEntry(const ProgramTables& tables, std::int32_t object,
                                                 const std::vector<std::string_view>& fields);
// The program file's forms, with "#" and the object index in place of the
// name; nothing for a field without "#" or an index that names no object.
std::optional<PsiEntry> parsePsiEntry(const ProgramTables& tables, std::string_view line);
std::optional<MacroTimeEntry> parseMacroTimeEntry(const ProgramTables& tables, std::string_view line);

// The value as the object time-table file keeps it: the index of a list
// value, the display text of every other value (reals with the value's
// decimals).
std::string fileValueText(const ObjectRecord& object, const TimeTableEntry& entry);

}  // namespace engine::timetables

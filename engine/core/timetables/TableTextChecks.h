#pragma once
// Checks of the time-table texts that clients send: a text is taken only
// when every count, number and field of it can be read.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/ValueRecord.h"

namespace engine::timetables {

// A whole decimal number of 32 bits, an optional "-" and digits only.
std::optional<std::int32_t> wholeNumber(std::string_view text);

// Weekday masks 0 to 127; times of the day in seconds, or sunrise or sunset.
bool isWeekdayMask(std::string_view text);
bool isEntryTime(std::string_view text);

// A value text that an entry of this type can be read from: a whole number
// for lists and integers, a decimal number with "." or "," for reals
// (blanks around either), any text for the other types.
bool isEntryValue(ValueType type, std::string_view text);

// "value&mask&time&duration" of an object switching time.
bool isObjectEntry(std::string_view fields);
// "mask&from&to&object&value&duration&random part"; an end and a random
// part of -1 stand for empty cells.
bool isPsiEntry(std::string_view fields);
// "mask&time&macro".
bool isMacroEntry(std::string_view fields);

}  // namespace engine::timetables

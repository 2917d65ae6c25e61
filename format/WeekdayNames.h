#pragma once
// The seven weekday names of the macro language and its files, Sunday first
// (index = day of the week as the clock counts it, 0 Sunday).

namespace format {

inline constexpr const char* kWeekdayNames[7] = {"Sonntag",    "Montag",  "Dienstag", "Mittwoch",
                                                 "Donnerstag", "Freitag", "Samstag"};

}  // namespace format

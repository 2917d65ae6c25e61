#pragma once
// The items "name=value%06" in which apps receive values: the changes
// collected per app client and the full value list.
#include <optional>
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// The flag bits of a variable that apps receive.
inline constexpr std::uint8_t kAppReportedFlags = 0x3B;
// The end mark of an app list entry.
inline constexpr char kAppEntryEnd[] = "%06";

// The value part of an item: the index of a list, an integer in decimal, a
// real with six decimals, any other type its display text in double quotes
// with every "<<" as a line break; none when there is no text. With
// forChange a text longer than 512 characters is cut to 509 and "...";
// otherwise a date-time object's value older than 600 seconds reads as a
// blank.
std::optional<std::string> appItemValue(const Interpreter& it, const VariableRecord& v, bool forChange);

// Appends the holder's change to every signed-on app client, when it is
// app-reported and clients are signed on.
void reportAppChange(Interpreter& it, const VariableRecord& holder);

}  // namespace engine::interp

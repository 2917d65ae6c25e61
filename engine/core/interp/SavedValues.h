#pragma once
// Values carried across a restart in the saved-values file, the value lines
// ("NAME=value") that it and the value files hold, and the placeholders of
// written lines.
#include <string>
#include <string_view>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Results of `loadSavedValues` besides the age in seconds.
inline constexpr int kSavedValuesNotOpened = 9002;
inline constexpr int kSavedValuesUnreadable = 9005;

// The program file's name without its last three characters, then "###".
std::string savedValuesFileName(const std::string& programFile);

// Rewrites the saved-values file as a whole: the time, then one line per
// saved variable. A file that cannot be written stays as it was and the
// failure is told (FileFailures.h); false then.
bool saveValues(Interpreter& it);
// Applies the saved values silently; the age of the file in seconds. A file
// that cannot be read whole, or whose last line has no line feed, is
// refused whole with a log line: kSavedValuesUnreadable, nothing applied.
int loadSavedValues(Interpreter& it);

// Applies "NAME=value" (a variable when the name has a "." after its first
// character, else an object's value); 1 when the line is an assignment,
// also for an unknown name, else 0.
int assignValueLine(Interpreter& it, std::string_view line, int source, int origin);

// Replaces each "%<NAME>" of a text value by the object's display text.
void expandPlaceholders(Interpreter& it, ValueRecord& value);

}  // namespace engine::interp

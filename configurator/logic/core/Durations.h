#pragma once
// Durations of the wait and switch-on statements: a clock text hh:mm:ss in
// words ("5 Sekunden", "2 Minuten") or as a quoted time, and back.
#include <string>
#include <string_view>

namespace logic {

// Blanks of the clock field count as "0". Empty for "00:00:00"; whole
// minutes or seconds in words; otherwise the time in double quotes.
std::string DurationWords(std::string_view clock);

// The clock text of a duration in words or of a quoted time (with or
// without the round brackets of the wait statement); any other text is
// returned as it stands.
std::string ClockFromDuration(std::string_view words);

// Blank clock field ("  :  :  " or empty).
bool ClockIsBlank(std::string_view clock);

}  // namespace logic

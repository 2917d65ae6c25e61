#pragma once
// Text forms and parsers of times and dates. All forms break the value down
// as UTC, since local values already carry the local offset.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// "%02d.%02d.%d%c%02d:%02d:%02d": day, month, year, separator, time.
std::string formatTimestamp(std::int64_t value, char separator);
// "%02d:%02d:%02d".
std::string formatTimeText(std::int64_t seconds);
// "%02d.%02d.%d".
std::string formatDateText(std::int64_t value);
// Hours, minutes and seconds of at least two digits; 10000 hours or more
// give "9999:99:99".
std::string formatDurationText(std::int64_t seconds);

// A blank separator means: the first character below "0" or ":" is the
// separator. Results are seconds; bad dates give 0.
std::int64_t parseTimeText(std::string_view text, char separator);
std::int64_t parseDateText(std::string_view text, char separator);
std::int64_t parseDateTimeText(std::string_view text, char separator);

// Local midnight of a date in the engine's local seconds; days and months
// beyond their range carry over as in the C library.
std::int64_t localDateValue(std::int64_t day, std::int64_t month, std::int64_t year);

}  // namespace engine

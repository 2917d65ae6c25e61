/*
 * Decides whether time-table text can be read before it is used. The entry checks split a line at
 * "&", test the number of fields before they index into them, and rest on one strict integer
 * reader that gives nothing rather than part of a number. No state is kept between calls.
 */
#include "engine/core/timetables/TableTextChecks.h"

#include <cctype>
#include <limits>

#include "engine/core/program/KeyText.h"
#include "engine/core/program/TimeTableEntries.h"

namespace engine::timetables {

namespace {

constexpr std::int32_t kDaySeconds = 86400;
constexpr std::int32_t kEveryDay = 127;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// At least one digit and at most one separator are needed: "-,5" and "5." pass, while "." and
// "1.2,3" fail.
bool isDecimal(std::string_view text) {
  text = trimmed(text);
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  bool digits = false, point = false;
  for (const char c : text) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digits = true;
    } else if ((c == '.' || c == ',') && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digits;
}

bool isWhole(std::string_view text) {
  return wholeNumber(text).has_value();
}

bool isNonEmptyName(std::string_view text) {
  return !text.empty();
}

}  // namespace

std::optional<std::int32_t> wholeNumber(std::string_view text) {
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Ten digits at most keep n far inside 64 bits, so the range check below sees the true number:
  // "2147483648" gets this far and is refused there. The sign is already gone, so "-2147483648"
  // still fits.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t n = 0;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    n = n * 10 + (c - '0');
  }
  if (negative) n = -n;
  if (n < std::numeric_limits<std::int32_t>::min() || n > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(n);
}

bool isWeekdayMask(std::string_view text) {
  const auto n = wholeNumber(text);
  return n && *n >= 0 && *n <= kEveryDay;
}

bool isEntryTime(std::string_view text) {
  const auto n = wholeNumber(text);
  return n && ((*n >= 0 && *n < kDaySeconds) || *n == kTimeSunrise || *n == kTimeSunset);
}

bool isEntryValue(ValueType type, std::string_view text) {
  switch (type) {
    case ValueType::List:
    case ValueType::Integer:
      return isWhole(trimmed(text));
    case ValueType::Real:
      return isDecimal(text);
    default:
      return true;
  }
}

// The value, f[0], is left unchecked because its form depends on the object's type; isEntryValue
// tests it once that type is known.
bool isObjectEntry(std::string_view fields) {
  const auto f = keytext::split(fields, '&');
  return f.size() == 4 && isWeekdayMask(f[1]) && isEntryTime(f[2]) && isWhole(f[3]);
}

bool isPsiEntry(std::string_view fields) {
  const auto f = keytext::split(fields, '&');
  if (f.size() != 7) return false;
  const auto to = wholeNumber(f[2]);
  // A negative end skips the time check, but an empty one is refused since it is no number. The
  // value in f[4] is not checked.
  return isWeekdayMask(f[0]) && isEntryTime(f[1]) && to && (*to < 0 || isEntryTime(f[2])) &&
         isNonEmptyName(f[3]) && isWhole(f[5]) && isWhole(f[6]);
}

bool isMacroEntry(std::string_view fields) {
  const auto f = keytext::split(fields, '&');
  return f.size() == 3 && isWeekdayMask(f[0]) && isEntryTime(f[1]) && isNonEmptyName(f[2]);
}

}  // namespace engine::timetables

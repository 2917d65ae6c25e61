/*
 * Writes times and dates as text and reads them back into seconds. The parsers first settle the
 * separator, then split the text and read each part with leadingInteger, so a missing or
 * unreadable part counts as 0. Date parts pass dateInRange and are joined by localDateValue. A
 * date text that uses colons is handed to parseTimeText and gives a time instead.
 */
#include "engine/core/ValueText.h"

#include <cstdio>

#include "engine/core/NumberText.h"
#include "engine/core/PlatformPieces.h"

namespace engine {
namespace {

// The separator found in the text (blank: none).
char findSeparator(std::string_view text) {
  // "24.12.2020" gives the point and "12:30" the colon. A leading blank is returned too, which
  // callers take as no separator.
  for (char c : text)
    if (c < '0' || c == ':') return c;
  return ' ';
}

std::string_view partAt(std::string_view text, std::size_t pos, std::size_t count) {
  // substr throws when pos lies past the end; an empty part reads as 0.
  if (pos >= text.size()) return {};
  return text.substr(pos, count);
}

// Day and month have no lower bound, and 31.02.2021 passes: localDateValue carries it on to 3
// March.
bool dateInRange(std::int64_t day, std::int64_t month, std::int64_t year) {
  return day < 32 && month <= 12 && year >= 1900;
}

}  // namespace

std::string formatTimestamp(std::int64_t value, char separator) {
  const DateParts d = splitDate(value);
  const TimeParts t = splitTimeOfDay(value);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%d%c%02d:%02d:%02d", d.day, d.month, d.year, separator, t.hour,
                t.minute, t.second);
  return buf;
}

std::string formatTimeText(std::int64_t seconds) {
  const TimeParts t = splitTimeOfDay(seconds);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

std::string formatDateText(std::int64_t value) {
  const DateParts d = splitDate(value);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%d", d.day, d.month, d.year);
  return buf;
}

std::string formatDurationText(std::int64_t seconds) {
  const bool negative = seconds < 0;
  // Negating as unsigned also covers the smallest 64-bit value, whose positive form does not fit
  // the signed type.
  const std::uint64_t s =
      negative ? 0 - static_cast<std::uint64_t>(seconds) : static_cast<std::uint64_t>(seconds);
  unsigned long long h = s / 3600, m = s / 60 % 60, sec = s % 60;
  if (h >= 10000) h = 9999, m = 99, sec = 99;
  char buf[48];
  std::snprintf(buf, sizeof buf, "%s%02llu:%02llu:%02llu", negative ? "-" : "", h, m, sec);
  return buf;
}

std::int64_t parseTimeText(std::string_view text, char separator) {
  if (separator == ' ') separator = findSeparator(text);
  if (separator == ' ') return leadingInteger(text);
  const std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return leadingInteger(text);
  const std::int64_t hours = leadingInteger(text.substr(0, first));
  const std::string_view rest = text.substr(first + 1);
  // With a single separator, npos makes the next substr run to the end, so "1:30" is 3600 + 1800 =
  // 5400. Parts are not range-checked: "0:90" gives 5400 as well.
  const std::size_t second = rest.find(separator);
  const std::int64_t minutes = leadingInteger(rest.substr(0, second));
  const std::int64_t seconds = second == std::string_view::npos ? 0 : leadingInteger(rest.substr(second + 1));
  return hours * 3600 + minutes * 60 + seconds;
}

std::int64_t parseDateText(std::string_view text, char separator) {
  if (separator == ' ') separator = findSeparator(text);
  if (separator == ' ') return 0;
  if (separator == ':') return parseTimeText(text, separator);
  const std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return 0;
  const std::string_view rest = text.substr(first + 1);
  const std::size_t second = rest.find(separator);
  const std::int64_t day = leadingInteger(text.substr(0, first));
  const std::int64_t month = leadingInteger(rest.substr(0, second));
  // Without a second separator the year is 0, which the range check rejects, so "24.12" gives 0.
  const std::int64_t year = second == std::string_view::npos ? 0 : leadingInteger(rest.substr(second + 1));
  if (!dateInRange(day, month, year)) return 0;
  return localDateValue(day, month, year);
}

std::int64_t parseDateTimeText(std::string_view text, char separator) {
  if (separator == ' ') separator = findSeparator(text);
  if (separator == ' ') return 0;
  if (separator == ':') return parseTimeText(text, separator);
  const std::size_t first = text.find(separator);
  if (first == std::string_view::npos) return 0;
  const std::size_t q = text.find(separator, first + 1);
  const std::int64_t day = leadingInteger(text.substr(0, first));
  // q may be npos here; the length then just covers the rest of the text, and the next line
  // leaves.
  const std::int64_t month = leadingInteger(text.substr(first + 1, q - first - 1));
  if (q == std::string_view::npos) return 0;
  // Year and time sit at fixed distances from the second separator, so the year needs four digits:
  // in "24.12.2020 18:30:05" q is 5 and the hour starts at 11.
  const std::int64_t year = leadingInteger(partAt(text, q + 1, 4));
  const std::int64_t hours = leadingInteger(partAt(text, q + 6, 2));
  const std::int64_t minutes = leadingInteger(partAt(text, q + 9, 2));
  const std::int64_t seconds = leadingInteger(partAt(text, q + 12, 2));
  if (!dateInRange(day, month, year)) return 0;
  return localDateValue(day, month, year) + hours * 3600 + minutes * 60 + seconds;
}

std::int64_t localDateValue(std::int64_t day, std::int64_t month, std::int64_t year) {
  // Carry months outside 1..12 into the year, days linearly.
  std::int64_t m0 = month - 1;
  std::int64_t carry = m0 / 12;
  // Division rounds toward zero, so negative values need one year less: month 0 gives m0 -1, carry
  // -1 and then m0 11, December of the year before.
  if (m0 % 12 < 0) --carry;
  m0 -= carry * 12;
  year += carry;
  // Keeps the cast to int below in range.
  if (year > 5000000 || year < -5000000) return 0;
  if (day > 0x7fffffffLL || day < -0x7fffffffLL) return 0;
  const std::int64_t days = daysFromCivil(static_cast<int>(year), static_cast<int>(m0 + 1), 1) + day - 1;
  return days * 86400;
}

}  // namespace engine

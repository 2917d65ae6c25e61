/*
 * Computes the holidays of a year as one text of code=date entries, picks dates from such a text
 * by code, and tests whether a day is free. The functions exchange plain text, and the fixed
 * yyyy-mm-dd form lets dates be found by substring search and ordered by string comparison.
 */
#include "platform/Holidays.h"

#include <cstdio>

namespace platform {
namespace {

struct FixedHoliday {
  const char* code;
  int month;  // 0: offset from Easter Sunday in `value`; else day in `value`
  int value;
};

// Order of the calendar text; BB (Wednesday on or before 22 November) is
// marked by month -1.
constexpr FixedHoliday kHolidays[] = {
    {"NJ", 1, 1},   {"HDK", 1, 6},  {"RM", 0, -48}, {"KF", 0, -2},  {"OM", 0, 1},
    {"M1", 5, 1},   {"HF", 0, 39},  {"PM", 0, 50},  {"FL", 0, 60},  {"J17", 6, 17},
    {"MH", 8, 15},  {"DE", 10, 3},  {"RT", 10, 31}, {"AH", 11, 1},  {"BB", -1, 0},
    {"HA", 12, 24}, {"W1", 12, 25}, {"W2", 12, 26}, {"SI", 12, 31},
};

std::string dateText(const DateParts& d) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

}  // namespace

DateParts easterSunday(int year) {
  const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
  const int f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int h = (19 * a + b - d - g + 15) % 30;
  const int i = c / 4, k = c % 4;
  const int l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int m = (a + 11 * h + 22 * l) / 451;
  // n packs month and day: for 2024 it is 123, so the month is 123 / 31 = 3 and the day 123 % 31 +
  // 1 = 31.
  const int n = h + l - 7 * m + 114;
  return civilFromDays(daysFromCivil(year, n / 31, n % 31 + 1));
}

std::string buildHolidayCalendar(int year) {
  const DateParts easter = easterSunday(year);
  const std::int64_t easterDays = daysFromCivil(easter.year, easter.month, easter.day);
  std::string out = ";";
  for (const FixedHoliday& h : kHolidays) {
    std::int64_t days;
    if (h.month == 0) {
      days = easterDays + h.value;
    } else if (h.month < 0) {
      days = daysFromCivil(year, 11, 22);
      // Steps back to Wednesday (3); adding 7 keeps the remainder from going negative. 22 November
      // 2024 is a Friday (5), so 2 days back gives the 20th.
      days -= (weekdayOfDays(days) - 3 + 7) % 7;
    } else {
      days = daysFromCivil(year, h.month, h.value);
    }
    out += h.code;
    out += '=';
    out += dateText(civilFromDays(days));
    out += ';';
  }
  return out;
}

std::string selectPublicHolidays(std::string_view codes, std::string_view calendar) {
  std::string out;
  std::size_t start = 0;
  while (start <= codes.size()) {
    std::size_t end = codes.find(';', start);
    if (end == std::string_view::npos) end = codes.size();
    const std::string_view code = codes.substr(start, end - start);
    if (!code.empty()) {
      // The leading ';' and the '=' force a whole-code match; otherwise F would be found inside
      // KF=.
      const std::string key = ";" + std::string(code) + "=";
      const std::size_t at = calendar.find(key);
      if (at != std::string_view::npos) {
        const std::size_t from = at + key.size();
        std::size_t to = calendar.find(';', from);
        if (to == std::string_view::npos) to = calendar.size();
        out.append(calendar.substr(from, to - from));
        out += ';';
      }
    }
    start = end + 1;
  }
  return out;
}

bool isFreeDay(std::string_view today, std::string_view holidays, std::string_view freeDays) {
  // An empty text would be found in every list.
  if (today.empty()) return false;
  if (!holidays.empty() && holidays.find(today) != std::string_view::npos) return true;
  if (freeDays.find(today) != std::string_view::npos) return true;
  std::size_t from = 0;
  while (true) {
    const std::size_t p = freeDays.find("->", from);
    if (p == std::string_view::npos) return false;
    // The arrow needs a date and a blank before it: in 2024-12-23 -> 2025-01-03 it stands at 11,
    // with the dates at 0 and 14.
    if (p >= 11 && p + 10 < freeDays.size()) {
      const std::string_view first = freeDays.substr(p - 11, 10);
      const std::string_view last = freeDays.substr(p + 3, 10);
      if (first <= today && today <= last) return true;
      // Continues beyond the last date; with a one-character separator the next arrow stands at p
      // + 25, so it is not missed.
      from = p + 22;
    } else {
      from = p + 2;
    }
  }
}

}  // namespace platform

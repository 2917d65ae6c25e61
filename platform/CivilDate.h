#pragma once
// Proleptic Gregorian calendar arithmetic on day numbers (days since
// 1970-01-01) and on seconds read as broken-down UTC time.
#include <cstdint>

namespace platform {

struct DateParts {
  int year = 1970;
  int month = 1;  // 1-12
  int day = 1;
  int weekday = 4;  // 0 = Sunday
};

struct TimeParts {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

std::int64_t daysFromCivil(int year, int month, int day);
DateParts civilFromDays(std::int64_t days);
int weekdayOfDays(std::int64_t days);

// Floor division of seconds into whole days (correct below zero too).
std::int64_t floorDays(std::int64_t seconds);
// Seconds of the day, 0 to 86399, of a second count.
std::int64_t secondsOfDay(std::int64_t seconds);

// Day, month, year and weekday of the broken-down UTC time.
DateParts splitDate(std::int64_t seconds);
// Hour, minute and second of the broken-down UTC time.
TimeParts splitTimeOfDay(std::int64_t seconds);

}  // namespace platform

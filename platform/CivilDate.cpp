/*
 * Converts calendar dates to and from day numbers and splits second counts into date and time of
 * day. Both directions count years from 1 March, so the leap day closes the year and month lengths
 * follow one formula. splitDate and splitTimeOfDay rest on floorDays, which keeps seconds before
 * 1970 on the right day.
 */
#include "platform/CivilDate.h"

namespace platform {

// Day-number conversions after H. Hinnant's public-domain algorithms.
std::int64_t daysFromCivil(int year, int month, int day) {
  std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (month + 9) % 12;
  // mp counts months from March: 1 April has mp 1, so 155 / 5 = 31 days precede it.
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateParts civilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  DateParts d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  d.weekday = weekdayOfDays(days);
  return d;
}

int weekdayOfDays(std::int64_t days) {
  // 1970-01-01 was a Thursday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

std::int64_t floorDays(std::int64_t seconds) {
  std::int64_t d = seconds / 86400;
  // Division truncates toward zero: second -1 gives 0 and must become day -1, where secondsOfDay
  // then yields 86399.
  if (seconds % 86400 < 0) --d;
  return d;
}

std::int64_t secondsOfDay(std::int64_t seconds) {
  return seconds - floorDays(seconds) * 86400;
}

DateParts splitDate(std::int64_t seconds) {
  return civilFromDays(floorDays(seconds));
}

TimeParts splitTimeOfDay(std::int64_t seconds) {
  const std::int64_t s = secondsOfDay(seconds);
  return TimeParts{static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

}  // namespace platform

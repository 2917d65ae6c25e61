/*
 * Reads the system clocks through std::chrono and splits UTC instants into local calendar fields
 * with localtime_r.
 */
#include "platform/SystemClock.h"

#include <chrono>
#include <ctime>

namespace platform {

std::int64_t utcNowSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Setting the system time does not move this clock, so it suits measuring intervals.
std::int64_t monotonicMilliseconds() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

CivilTime localTimeOf(std::int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  CivilTime c;
  // tm counts years from 1900 and months from 0: 124 and 0 become 2024 and 1.
  c.year = tm.tm_year + 1900;
  c.month = tm.tm_mon + 1;
  c.day = tm.tm_mday;
  c.hour = tm.tm_hour;
  c.minute = tm.tm_min;
  c.second = tm.tm_sec;
  c.weekday = tm.tm_wday;
  // A negative tm_isdst means unknown and counts as no summer time.
  c.summerTime = tm.tm_isdst > 0;
  return c;
}

}  // namespace platform

#pragma once
// The operating system's clocks and its local-time rules (time zone and
// summer time as the process environment sets them).
#include <cstdint>

namespace platform {

// Broken-down calendar time; month 1-12, weekday 0 = Sunday.
struct CivilTime {
  int year = 1970;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;
  bool summerTime = false;
};

// Seconds since 1970-01-01 00:00:00 UTC.
std::int64_t utcNowSeconds();
// Milliseconds of a monotonic clock (arbitrary origin).
std::int64_t monotonicMilliseconds();
// The local wall-clock time of a UTC instant.
CivilTime localTimeOf(std::int64_t utcSeconds);

}  // namespace platform

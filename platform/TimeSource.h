#pragma once
// What the local clock reads from the operating system. The system form
// uses the real clocks and the process's time zone; tests drive their own.
#include <cstdint>

#include "platform/SystemClock.h"

namespace platform {

class TimeSource {
 public:
  virtual ~TimeSource() = default;
  virtual std::int64_t utcNow() const = 0;
  // Milliseconds of a monotonic clock.
  virtual std::int64_t monotonicMs() const = 0;
  // The operating system's local wall-clock time of a UTC instant.
  virtual CivilTime localTimeOf(std::int64_t utcSeconds) const = 0;
};

class SystemTimeSource final : public TimeSource {
 public:
  std::int64_t utcNow() const override { return platform::utcNowSeconds(); }
  std::int64_t monotonicMs() const override { return platform::monotonicMilliseconds(); }
  CivilTime localTimeOf(std::int64_t utcSeconds) const override { return platform::localTimeOf(utcSeconds); }
};

// The process-wide system time source.
const TimeSource& systemTimeSource();

}  // namespace platform

/*
 * Local time is worked out from the stored UTC seconds on each call: the zone offset and, in
 * summer, one more hour are added and the sum is split into date and time. The UTC and millisecond
 * clocks are separate atomics, so moving one leaves the other alone and another thread may read
 * them meanwhile.
 */
#pragma once
// A clock the tests set by hand, with a fixed zone: a standard offset and,
// optionally, European summer time (last Sunday of March 01:00 UTC to last
// Sunday of October 01:00 UTC).
#include <atomic>
#include <cstdint>

#include "platform/CivilDate.h"
#include "platform/TimeSource.h"

namespace platform::testing {

// Values are not checked but carry over: hour 25 gives 01:00 of the next day.
inline std::int64_t utcOf(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return daysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

class FakeTimeSource final : public TimeSource {
 public:
  explicit FakeTimeSource(std::int64_t utc = 0, int standardOffset = 0, bool euSummer = false)
      : utc_(utc), standardOffset_(standardOffset), euSummer_(euSummer) {}

  void setUtc(std::int64_t utc) { utc_.store(utc); }
  void advance(std::int64_t seconds) { utc_.fetch_add(seconds); }
  void setMs(std::int64_t ms) { ms_.store(ms); }

  std::int64_t utcNow() const override { return utc_.load(); }
  std::int64_t monotonicMs() const override { return ms_.load(); }
  CivilTime localTimeOf(std::int64_t utc) const override {
    // Decided from UTC, because in autumn one local hour occurs twice and only this flag tells the
    // two apart.
    const bool summer = euSummer_ && inSummer(utc);
    const std::int64_t local = utc + standardOffset_ + (summer ? 3600 : 0);
    const DateParts d = splitDate(local);
    const TimeParts t = splitTimeOfDay(local);
    return CivilTime{d.year, d.month, d.day, t.hour, t.minute, t.second, d.weekday, summer};
  }

 private:
  // Right only for months of 31 days. 31 October 2024 is a Thursday, weekday 4, so four days back
  // give Sunday the 27th.
  static std::int64_t lastSundayUtc1(int year, int month) {
    std::int64_t days = daysFromCivil(year, month, 31);
    days -= weekdayOfDays(days);
    return days * 86400 + 3600;
  }
  static bool inSummer(std::int64_t utc) {
    const int year = splitDate(utc).year;
    // The first second of summer time is included, the end is not.
    return utc >= lastSundayUtc1(year, 3) && utc < lastSundayUtc1(year, 10);
  }

  std::atomic<std::int64_t> utc_;
  std::atomic<std::int64_t> ms_{0};
  int standardOffset_;
  bool euSummer_;
};

}  // namespace platform::testing

#pragma once
// The local clock of the engine and the link programs: UTC plus the offset
// taken at start, the summer-time flag, the 5-second tick, today's weekday
// bit and date text.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/TimeSource.h"

namespace platform {

// Weekday bits: 64 Sunday, 32 Monday ... 1 Saturday.
constexpr int kSundayBit = 64;

// Pacing fields of the execution thread's turns; only that thread touches
// them once a run has started.
struct TickState {
  std::int64_t tickTime = 0;  // seconds of the day, a multiple of 5
  std::int64_t lastTickTime = 0;
  std::int64_t lastSecond = -1;  // local second of the day of the last turn
  std::int64_t lastTurnMs = 0;   // millisecond clock at the end of the last turn
  std::int64_t msInSecond = 0;   // turn times summed since the second changed
  int realignCount = 0;          // 5-second catch-up steps in a row
};

class EngineClock {
 public:
  explicit EngineClock(const TimeSource& source = systemTimeSource());

  const TimeSource& source() const { return source_; }

  // Local wall-clock time minus UTC, signed.
  void initLocalTimeOffset();
  // The last-Sunday rule on the system's local date.
  void updateSummerTimeFlag();
  // Called at each full hour: on a Sunday of March or October at local hour
  // 2 or 3 the offset and the flag are taken anew; true when that happened.
  bool renewAtSwitchHour();

  std::int64_t localOffset() const { return localOffset_.load(); }
  bool summerTime() const { return summerTime_.load(); }

  // UTC seconds plus the local offset.
  std::int64_t localNow() const;
  std::int64_t localSecondsOfDay() const;
  std::int64_t localDayStart() const;
  // currentWeekdayBit() of the system's local date.
  int currentWeekdayBit() const;
  static int weekdayBitOf(int weekday);
  // The system's current local year.
  int currentYear() const;
  // Seconds of the day of a local time.
  static std::int64_t timeOfDaySeconds(int hour, int minute, int second);

  // Milliseconds since the clock was made.
  std::int64_t nowMs() const;
  // Milliseconds since start; 0 when start lies ahead of the clock.
  std::int64_t elapsedMs(std::int64_t start) const;

  // Today's local date "yyyy-mm-dd" of `localNow`.
  std::string setTodayDate();
  std::string todayDateText() const;
  int todayWeekdayBit() const { return todayWeekdayBit_.load(); }
  // Today's weekday bit becomes 64 on a holiday or free day.
  void applyFreeDays(std::string_view today, std::string_view holidays, std::string_view freeDays);
  // Date text, weekday bit and free days in one step, as a run start does.
  void takeToday(std::string_view holidays, std::string_view freeDays);

  // buildHolidayCalendar() of the current local year.
  std::string buildHolidayCalendar() const;

  // Tick and turn pacing fields: tick = seconds of the day rounded down to 5.
  void initTick();
  // advanceTimerTick(), called when the local second changes.
  void advanceTimerTick();
  TickState& tick() { return tick_; }
  const TickState& tick() const { return tick_; }

  std::atomic<std::uint32_t> timerFlags{0};

 private:
  const TimeSource& source_;
  const std::int64_t startMs_;
  std::atomic<std::int64_t> localOffset_{0};
  std::atomic<bool> summerTime_{false};
  std::atomic<int> todayWeekdayBit_{0};
  mutable std::mutex todayMutex_;
  std::string todayDate_;
  TickState tick_;
};

}  // namespace platform

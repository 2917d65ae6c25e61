/*
 * Keeps local time as the source's UTC plus a stored offset, so localNow equals UTC until
 * initLocalTimeOffset has run, and a clock change shows only once the offset is taken again. The
 * weekday bit and the year ask the source for local time directly instead. Elapsed time comes from
 * the monotonic clock. Offset, flag and weekday bit are atomic and the date text has a mutex,
 * while the tick fields have no lock and belong to one thread.
 */
#include "platform/EngineClock.h"

#include <cstdio>

#include "platform/CivilDate.h"
#include "platform/Holidays.h"

namespace platform {

const TimeSource& systemTimeSource() {
  static const SystemTimeSource source;
  return source;
}

namespace {

std::int64_t wallSeconds(const CivilTime& c) {
  return daysFromCivil(c.year, c.month, c.day) * 86400 + c.hour * 3600 + c.minute * 60 + c.second;
}

bool summerTimeRule(const CivilTime& c) {
  // Date of the latest Sunday up to today. In a 31-day month only the last Sunday can be the 25th
  // or later: Friday 30 March gives 25, so summer time has begun; Wednesday 27 March gives 24, so
  // it has not.
  const int lastSunday = c.day - c.weekday;
  switch (c.month) {
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
      return true;
    case 3:
      if (c.weekday == 0 && c.day >= 25) return c.hour > 1;
      return lastSunday > 24;
    case 10:
      if (c.weekday == 0 && c.day >= 25) return c.hour < 3;
      return lastSunday <= 24;
    default:
      return false;
  }
}

}  // namespace

EngineClock::EngineClock(const TimeSource& source) : source_(source), startMs_(source.monotonicMs()) {}

void EngineClock::initLocalTimeOffset() {
  // One UTC reading serves both sides, so the difference is the offset alone: 14:00 local at 12:00
  // UTC gives 7200.
  const std::int64_t utc = source_.utcNow();
  localOffset_.store(wallSeconds(source_.localTimeOf(utc)) - utc);
}

void EngineClock::updateSummerTimeFlag() {
  summerTime_.store(summerTimeRule(source_.localTimeOf(source_.utcNow())));
}

bool EngineClock::renewAtSwitchHour() {
  const std::int64_t now = localNow();
  const DateParts d = splitDate(now);
  const TimeParts t = splitTimeOfDay(now);
  // The hour still comes from the old offset: at the March change it reads 2 here and 3 after the
  // renewal.
  if (d.weekday != 0 || (d.month != 3 && d.month != 10) || (t.hour != 2 && t.hour != 3)) return false;
  initLocalTimeOffset();
  updateSummerTimeFlag();
  return true;
}

std::int64_t EngineClock::localNow() const {
  return source_.utcNow() + localOffset_.load();
}

std::int64_t EngineClock::localSecondsOfDay() const {
  return secondsOfDay(localNow());
}

std::int64_t EngineClock::localDayStart() const {
  return floorDays(localNow()) * 86400;
}

int EngineClock::currentWeekdayBit() const {
  return weekdayBitOf(source_.localTimeOf(source_.utcNow()).weekday);
}

int EngineClock::weekdayBitOf(int weekday) {
  return 1 << (6 - weekday);
}

int EngineClock::currentYear() const {
  return source_.localTimeOf(source_.utcNow()).year;
}

std::int64_t EngineClock::timeOfDaySeconds(int hour, int minute, int second) {
  return static_cast<std::int64_t>(hour) * 3600 + minute * 60 + second;
}

std::int64_t EngineClock::nowMs() const {
  return source_.monotonicMs() - startMs_;
}

std::int64_t EngineClock::elapsedMs(std::int64_t start) const {
  const std::int64_t now = nowMs();
  return now >= start ? now - start : 0;
}

std::string EngineClock::setTodayDate() {
  const DateParts d = splitDate(localNow());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%4d-%02d-%02d", d.year, d.month, d.day);
  std::lock_guard lock(todayMutex_);
  todayDate_ = buf;
  return todayDate_;
}

std::string EngineClock::todayDateText() const {
  std::lock_guard lock(todayMutex_);
  return todayDate_;
}

void EngineClock::applyFreeDays(std::string_view today, std::string_view holidays,
                                std::string_view freeDays) {
  if (isFreeDay(today, holidays, freeDays)) todayWeekdayBit_.store(kSundayBit);
}

void EngineClock::takeToday(std::string_view holidays, std::string_view freeDays) {
  const std::string today = setTodayDate();
  // applyFreeDays can only set the Sunday bit, so the real weekday is stored first; otherwise
  // yesterday's free day would persist.
  todayWeekdayBit_.store(currentWeekdayBit());
  applyFreeDays(today, holidays, freeDays);
}

std::string EngineClock::buildHolidayCalendar() const {
  return platform::buildHolidayCalendar(currentYear());
}

void EngineClock::initTick() {
  const std::int64_t s = localSecondsOfDay();
  tick_ = TickState{};
  tick_.tickTime = tick_.lastTickTime = s - s % 5;
  tick_.lastSecond = s;
  tick_.lastTurnMs = nowMs();
}

void EngineClock::advanceTimerTick() {
  const std::int64_t s = localSecondsOfDay();
  if (s % 5 != 0) return;
  // A tick was missed. Two steps of 5 are made up, one per call, then the tick jumps to the
  // present: last tick 40 with calls at 50, 55 and 60 gives 45, 50 and 60. After midnight s is
  // below the last tick and is taken at once.
  if (tick_.lastTickTime + 5 < s) {
    if (tick_.realignCount <= 1) {
      tick_.tickTime = tick_.lastTickTime + 5;
      ++tick_.realignCount;
    } else {
      tick_.realignCount = 0;
      tick_.tickTime = s;
    }
  } else {
    tick_.tickTime = s;
  }
  tick_.lastTickTime = tick_.tickTime;
}

}  // namespace platform

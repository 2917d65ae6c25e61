/*
 * Decides at each tick whether a presence entry switches, and searches back for the switching time
 * that passed last. Entry times may be sun codes, which are turned into seconds of the day before
 * any comparison. The presence state lives in the entry itself, so the same entry must be passed
 * on every tick.
 */
#include "engine/core/timetables/DueTimes.h"

#include <algorithm>

#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueText.h"

namespace engine::timetables {

namespace {

// The shortest wait between a window's start and its moment.
constexpr std::int64_t kLeastOffset = 9;

// The double remainder also rounds negative times down: -3 gives -5, not 0.
std::int64_t downToFive(std::int64_t t) {
  return t - ((t % 5) + 5) % 5;
}

}  // namespace

// The result is kept for the object's lifetime, so a new day needs a new object.
std::int64_t DaySunTimes::sunrise() {
  if (!rise_) rise_ = compute_(kSunriseKind);
  return *rise_;
}

std::int64_t DaySunTimes::sunset() {
  if (!set_) set_ = compute_(kSunsetKind);
  return *set_;
}

std::int64_t timeOfDay(std::int32_t time, DaySunTimes& sun) {
  if (time == kTimeSunrise) return sun.sunrise();
  if (time == kTimeSunset) return sun.sunset();
  return time;
}

bool stepPresence(PsiEntry& e, std::int64_t tick, DaySunTimes& sun,
                  const std::function<std::int64_t(std::int64_t, std::int64_t)>& random) {
  if (e.nextTime == 0) {
    const std::int64_t from = timeOfDay(e.from, sun);
    // A negative end means no window: the entry switches shortly after its start.
    const std::int64_t to = e.to < 0 ? e.to : timeOfDay(e.to, sun);
    if (from == tick && (to < 0 || from < to)) {
      // The least offset keeps the moment off the opening tick: 28800 + 9 = 28809 rounds down to
      // 28805.
      const std::int64_t r = to < 0 ? kLeastOffset : std::max(random(0, to - from), kLeastOffset);
      e.nextTime = static_cast<std::int32_t>(downToFive(from + r));
    }
  }
  // The done flag stops a second switch if the same tick is stepped again.
  if (e.nextTime == tick && !e.done) {
    e.done = 1;
    return true;
  }
  if (e.nextTime != 0 && e.nextTime < tick) {
    e.nextTime = 0;
    e.done = 0;
  }
  return false;
}

LastDue lastDueSwitchingTime(const std::vector<TimeTableEntry>& entries, std::int64_t now,
                             std::int64_t dayStart,
                             const std::function<std::int64_t(int, std::int64_t)>& sunOn) {
  LastDue best;
  // Seven days hold each weekday once. Going from oldest to newest, only a strictly later time
  // replaces the best.
  for (int k = 6; k >= 0; --k) {
    const std::int64_t day = dayStart - static_cast<std::int64_t>(k) * 86400;
    const DateParts d = splitDate(day);
    const int w = EngineClock::weekdayBitOf(d.weekday);
    const std::int64_t base = localDateValue(d.day, d.month, d.year);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const TimeTableEntry& e = entries[i];
      if ((e.mask & w) != w) continue;
      std::int64_t due = base + e.time;
      if (e.time > 90000) due = base + sunOn(e.time == kTimeSunrise ? kSunriseKind : kSunsetKind, day);
      if (due < now && due > best.due) {
        best.entry = static_cast<std::int32_t>(i);
        best.due = due;
      }
    }
  }
  return best;
}

}  // namespace engine::timetables

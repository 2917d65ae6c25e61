#pragma once
// When entries of the time tables fall due: on the engine's 5-second tick
// (switching times, macro times, presence simulation), and the switching
// time that fell due last before a moment.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/program/TimeTableEntries.h"

namespace engine::timetables {

inline constexpr int kSunriseKind = 1;
inline constexpr int kSunsetKind = 2;

// Sunrise and sunset of one local day, each computed when first asked for.
class DaySunTimes {
 public:
  // compute(kind): seconds of the day of sunrise (1) or sunset (2).
  explicit DaySunTimes(std::function<std::int64_t(int)> compute) : compute_(std::move(compute)) {}
  std::int64_t sunrise();
  std::int64_t sunset();

 private:
  std::function<std::int64_t(int)> compute_;
  std::optional<std::int64_t> rise_, set_;
};

// The seconds of the day an entry time stands for: the day's sunrise or
// sunset for those two codes, otherwise the time itself.
std::int64_t timeOfDay(std::int32_t time, DaySunTimes& sun);

// The mask holds the day's weekday bit.
inline bool onDay(std::uint8_t mask, int weekdayBit) {
  return (mask & weekdayBit) != 0;
}
inline bool dueAtTick(std::int32_t time, std::int64_t tick, DaySunTimes& sun) {
  return timeOfDay(time, sun) == tick;
}

// One tick of a presence-simulation entry on a day its mask holds: picks
// the entry's moment when its window opens, forgets it once passed. True
// when the entry switches now. random(low, high): a whole number in range.
bool stepPresence(PsiEntry& entry, std::int64_t tick, DaySunTimes& sun,
                  const std::function<std::int64_t(std::int64_t, std::int64_t)>& random);

struct LastDue {
  std::int32_t entry = -1;  // -1: none
  std::int64_t due = 0;     // local seconds
};
// The entry of the table that fell due last before now, over today and the
// six days before (dayStart: today's local midnight); the first of equal
// due times wins. sunOn(kind, day start): seconds of the day of sunrise (1)
// or sunset (2) on that day. Times above 90000 other than sunrise are
// sunset.
LastDue lastDueSwitchingTime(const std::vector<TimeTableEntry>& entries, std::int64_t now,
                             std::int64_t dayStart,
                             const std::function<std::int64_t(int, std::int64_t)>& sunOn);

}  // namespace engine::timetables

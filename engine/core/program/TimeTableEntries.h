#pragma once
// Switching times of an object, presence-simulation entries and macro
// times. Weekday masks: 64 Sunday, 32 Monday ... 1 Saturday; 127 every day;
// a mask of 0 marks an unused entry. Times are seconds of the local day, or
// sunrise and sunset.
#include <cstdint>

#include "engine/core/ValueRecord.h"

namespace engine {

inline constexpr std::int32_t kTimeSunrise = 90001;
inline constexpr std::int32_t kTimeSunset = 90002;

struct TimeTableEntry {
  std::uint8_t mask = 0;
  std::int32_t time = 0;
  std::int32_t duration = 0;  // seconds the value holds; 0 or less: none
  ValueRecord value;          // of the object's value type
};

struct PsiEntry {
  std::int32_t object = -1;  // the object switched
  std::uint8_t mask = 0;
  std::uint8_t done = 0;        // run-time field of the periodic work
  std::int32_t from = 0;        // time window
  std::int32_t to = 0;          // negative: no window
  std::int32_t nextTime = 0;    // run-time field; 0 none
  std::int32_t duration = 0;    // seconds the value holds; 0 none
  std::int32_t randomPart = 0;  // upper bound of a random time added to the duration
  ValueRecord value;
};

struct MacroTimeEntry {
  std::int32_t macro = -1;  // the object whose macro runs
  std::uint8_t mask = 0;
  std::int32_t time = 0;
};

}  // namespace engine

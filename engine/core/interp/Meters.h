#pragma once
// Consumption meters: the counter meter and the two period meters that the
// meter schedule runs from the periodic step.
#include <cstdint>

#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

// Kinds of the meter schedule.
inline constexpr std::int32_t kMeterCounter = 55;
inline constexpr std::int32_t kMeterPeriodB = 70;
inline constexpr std::int32_t kMeterPeriodA = 71;
// A HomeMatic counter runs up to this reading and starts again at 0.
inline constexpr double kHomeMaticCounterWrap = 9666.265;

// The consumption of this hour and of today from the
// object's counter reading; the hour and the day start anew on their timer
// bits or when their start reading is not taken yet.
void updateMeterCounter(Interpreter& it, ObjectRecord& object);
// Close an hour and a day of a
// consumption meter on the timer bits.
void updateMeterPeriodA(Interpreter& it, ObjectRecord& object);
void updateMeterPeriodB(Interpreter& it, ObjectRecord& object);

// Every meter of the schedule whose timer bits are all in flags.
void runMeterSchedule(Interpreter& it, std::uint32_t flags);

}  // namespace engine::interp

#pragma once
// Local sunrise and sunset from a low-precision solar position.
#include <cstdint>

namespace engine::interp {

class Interpreter;

inline constexpr int kSunrise = 1;
inline constexpr int kSunset = 2;

// Seconds of the day (whole minutes) of sunrise (kind 1) or sunset (2) on
// the local day that starts at date, shifted by shiftMinutes and held
// between earliest and latest (0: no limit).
std::int64_t computeSunTimes(int kind, std::int64_t date, bool summer, double longitude, double latitude,
                             int shiftMinutes, std::int64_t earliest, std::int64_t latest);

// computeSunTimes at the program's place, shift and limits, with the
// engine's summer-time flag.
std::int64_t sunTimeOfDay(const Interpreter& it, int kind, std::int64_t dayStart);

double normalizeAngle(double x);
double obliquity(double t);
// Equation of time in hours; declination in radians.
double solarTerms(double t, double& declination);

}  // namespace engine::interp

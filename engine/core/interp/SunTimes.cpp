/*
 * Computes the clock time of sunrise or sunset for one local day by plain arithmetic. sunTimeOfDay
 * gathers place, shift and limits from the interpreter and hands them to computeSunTimes. That
 * turns the date into centuries since 2000, asks solarTerms for the declination and the equation
 * of time, and gets the half day length from them. The result is then moved to local time, limited
 * and cut to whole minutes.
 */
#include "engine/core/interp/SunTimes.h"

#include <cmath>

#include "engine/core/PlatformPieces.h"
#include "engine/core/ValueText.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::interp {

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kPi2 = 2.0 * kPi;
constexpr double kRad = kPi / 180.0;
}  // namespace

double normalizeAngle(double x) {
  // trunc rounds toward zero, so a negative x leaves a negative remainder that needs one more
  // turn: -1 stays -1 and becomes about 5.283.
  double r = x - kPi2 * std::trunc(x / kPi2);
  if (r < 0) r += kPi2;
  return r;
}

double obliquity(double t) {
  return (23.43929111 + (-46.815 * t - 0.00059 * t * t + 0.001813 * t * t * t) / 3600.0) * kRad;
}

double solarTerms(double t, double& declination) {
  const double m = normalizeAngle(kPi2 * (0.993133 + 99.997361 * t));
  const double l =
      normalizeAngle(kPi2 * (0.7859453 + m / kPi2 +
                             (6893.0 * std::sin(m) + 72.0 * std::sin(2.0 * m) + 6191.2 * t) / 1296000.0));
  const double e = obliquity(t);
  double ra = std::atan(std::tan(l) * std::cos(e));
  // atan only covers -90 to 90 degrees; these two steps bring the right ascension into the
  // quadrant of l. For l at 300 degrees the atan is negative and both steps add half a turn.
  if (ra < 0.0) ra += kPi;
  if (l > kPi) ra += kPi;
  declination = std::asin(std::sin(e) * std::sin(l));
  const double ram =
      24.0 *
      normalizeAngle(kPi2 * (18.73022947 + 2400.0513369 * t + (0.000025862 - 1.72e-9 * t) * t * t) / 24.0) /
      kPi2;
  double d = ram - ra * 24.0 / kPi2;
  // The two angles may lie on either side of the wrap: 0.1 h minus 23.9 h is -23.8 h, which
  // becomes 0.2 h.
  if (d < -12.0) d += 24.0;
  if (d > 12.0) d -= 24.0;
  return d * 1.0027379;
}

std::int64_t computeSunTimes(int kind, std::int64_t date, bool summer, double longitude, double latitude,
                             int shiftMinutes, std::int64_t earliest, std::int64_t latest) {
  // Whole days since 1 January 2000 plus one (the start of that day counted
  // in UTC against a local date, as the engine's tables were made).
  const std::int64_t days = floorDays(date - localDateValue(1, 1, 2000)) + 1;
  const double t = static_cast<double>(days) / 36525.0;
  const double h = -0.8333333333333334 * kRad;
  const double b = latitude * kRad;
  double decl = 0.0;
  const double eq = solarTerms(t, decl);
  // Where the sun does not cross the horizon that day, the acos argument leaves -1 to 1 and the
  // result is NaN; the isfinite test below then keeps 12:00.
  const double hours =
      std::acos((std::sin(h) - std::sin(b) * std::sin(decl)) / (std::cos(b) * std::cos(decl))) * 12.0 / kPi;
  double local = kind == 1 ? 12.0 - hours - eq : 12.0 + hours - eq;
  local = local - longitude / 15.0 + (summer ? 2.0 : 1.0) + shiftMinutes / 60.0;
  int hh = 12;
  int mm = 0;
  if (std::isfinite(local)) {
    hh = static_cast<int>(std::trunc(local));
    mm = static_cast<int>(std::trunc((local - hh) * 60.0));
    if (mm > 59) {
      mm = 0;
      ++hh;
    }
    if (hh < 0 || hh > 24) {
      hh = 12;
      mm = 0;
    }
    // A local time of -0.5 truncates to hour 0 and minute -30, which ends as 00:00.
    if (mm < 0 || mm > 59) mm = 0;
  }
  std::int64_t s = hh * 3600 + mm * 60;
  // Sunset limits count only above 0, sunrise limits whenever they are set.
  const bool rise = kind == kSunrise;
  if ((rise ? earliest != 0 : earliest > 0) && s < earliest) s = earliest;
  // Applied after the earliest limit, so the latest one wins when the two contradict each other.
  if ((rise ? latest != 0 : latest > 0) && s > latest) s = latest;
  // Drops seconds that a limit brought in: 23445 (06:30:45) becomes 23400.
  return (s / 3600) * 3600 + ((s % 3600) / 60) * 60;
}

std::int64_t sunTimeOfDay(const Interpreter& it, int kind, std::int64_t dayStart) {
  const EngineConfig& c = it.state.config;
  const ProgramSettings& p = it.tables.settings;
  const bool rise = kind == kSunrise;
  return computeSunTimes(kind, dayStart, it.state.clock.summerTime(), c.sunPositionA, c.sunPositionB,
                         rise ? c.sunriseCorrection : c.sunsetCorrection,
                         rise ? p.sunriseEarliest : p.sunsetEarliest,
                         rise ? p.sunriseLatest : p.sunsetLatest);
}

}  // namespace engine::interp

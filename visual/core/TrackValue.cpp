/*
 * Converts between element values and integer track bar positions. Results that become an int pass
 * through one helper that rounds and saturates.
 */
#include "visual/core/TrackValue.h"

#include <algorithm>
#include <cmath>

namespace visual {

namespace {

int toInt(double v) {
  // std::clamp lets NaN through and casting NaN to int is undefined, so it becomes 0 first.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(v, -2147483648.0, 2147483647.0)));
}

}  // namespace

int PositionForValue(double value, double factor) {
  if (factor < 0) return toInt(value * std::fabs(factor));
  if (factor == 0) return toInt(value);
  return toInt(value / factor);
}

double ValueForPosition(int position, double factor) {
  return factor < 0 ? position / std::fabs(factor) : factor * position;
}

int ScaledLimit(double limit, double factor) {
  return toInt(limit * std::fabs(factor));
}

bool TicksFit(int min, int max, int interval, int pixels) {
  if (interval <= 0 || pixels <= 0) return false;
  // Widened before subtracting, since INT_MIN to INT_MAX overflows an int.
  const long long span = static_cast<long long>(max) - min;
  return span < 0 || span / interval + 1 <= pixels;
}

}  // namespace visual

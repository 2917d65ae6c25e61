/*
 * Maps a value within a range to a bar rectangle, horizontal or vertical. ComputeGaugeBar rounds
 * and clamps the value, derives pixels per unit, then picks one of three anchors: the zero line
 * when the range spans zero, the minimum end when it starts at zero or above, else the maximum
 * end. GaugeFrame and GaugeBarTop supply the d and h that its input expects.
 */
#include "visual/core/GaugeGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace visual {

namespace {

int rnd(double v) {
  return static_cast<int>(std::nearbyint(v));
}

Rect span(int x0, int y0, int x1, int y1) {
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

}  // namespace

int GaugeFrame(int bevelWidth, int borderWidth) {
  return 2 * bevelWidth + borderWidth;
}

int GaugeBarTop(int d, int ht, bool noHeadline, int direction) {
  return noHeadline || direction == 1 ? d : d + ht;
}

GaugeBar ComputeGaugeBar(const GaugeInput& in) {
  GaugeBar g;
  if (in.maxValue <= in.minValue) return g;
  g.drawn = true;
  // Values below this limit are shown as zero and not as an underflow.
  double value = in.value < -9999999.0 ? 0.0 : in.value;
  // Half to the even neighbour; values beyond an int saturate.
  double vr = std::nearbyint(std::clamp(value, -2147483648.0, 2147483647.0));
  long long v = static_cast<long long>(vr);
  int o = 0;
  if (v > in.maxValue) {
    v = in.maxValue;
    o = 2;
  }
  if (v < in.minValue) {
    v = in.minValue;
    o = -2;
  }
  const int d = in.d;
  const bool horizontal = in.direction == 0;
  // Two pixels stay free at each end. Width 208 and d 2 give L 200, so -50..150 has scale 1 and
  // its zero line at 4 + 50 = 54.
  const int L = (horizontal ? in.width : in.height) - 2 * d - 4;
  // Subtracting as doubles keeps a very wide range from overflowing int.
  const double scale = static_cast<double>(L) / (static_cast<double>(in.maxValue) - in.minValue);
  const double absMin = std::fabs(static_cast<double>(in.minValue));
  // An out-of-range value pushes the end 2 pixels into the free margin, up to the frame. A bar
  // without length stays so: -5 on 0..100 draws nothing. Vertical bars subtract because y grows
  // downwards.
  auto moved = [&](int e, int start) { return e == start ? e : (horizontal ? e + o : e - o); };
  if (horizontal) {
    const int top = in.h + 2, bottom = in.height - d - 2;
    if (in.minValue < 0 && in.maxValue > 0) {
      int x0 = d + 2 + rnd(absMin * scale);
      g.hasZeroLine = true;
      g.zeroLine = {{x0, in.h}, {x0, in.height - d}};
      int e = moved(x0 + rnd(v * scale), x0);
      // Right edges are excluded, so the + 1 makes a negative bar cover the zero column.
      g.bar = v < 0 ? span(e, top, x0 + 1, bottom) : span(x0, top, e, bottom);
    } else if (in.minValue >= 0) {
      int s = d + 2;
      int e = moved(s + rnd((v - in.minValue) * scale), s);
      g.bar = span(s, top, e, bottom);
    } else {
      // A range up to zero or below fills backwards from its maximum: for -100..0 with L 200 and d
      // 2, a value of -25 covers 154..204.
      int s = d + 2 + L;
      int e = moved(s - rnd(std::fabs(static_cast<double>(v - in.maxValue)) * scale), s);
      g.bar = span(e, top, s, bottom);
    }
  } else {
    const int left = d + 2, right = in.width - d - 2;
    if (in.minValue < 0 && in.maxValue > 0) {
      int y0 = d + 2 + L - rnd(absMin * scale);
      g.hasZeroLine = true;
      g.zeroLine = {{d, y0}, {in.width - d, y0}};
      int e = moved(y0 - rnd(v * scale), y0);
      g.bar = v < 0 ? span(left, e, right, y0) : span(left, y0 + 1, right, e);
    } else if (in.minValue >= 0) {
      int s = d + 2 + L;
      int e = moved(s - rnd((v - in.minValue) * scale), s);
      g.bar = span(left, s, right, e);
    } else {
      int s = d + 2;
      int e = moved(s + rnd(std::fabs(static_cast<double>(v - in.maxValue)) * scale), s);
      g.bar = span(left, s, right, e);
    }
  }
  return g;
}

}  // namespace visual

#pragma once
// The bar gauge's bar: clamping, the 2-pixel overshoot and the zero line.
#include "visual/core/Geometry.h"

namespace visual {

struct GaugeInput {
  int width = 0, height = 0;
  int d = 0;  // frame: 2 x bevel width + border width
  int h = 0;  // top of the bar area
  int minValue = 0, maxValue = 0;
  double value = 0;
  int direction = 0;  // 0 horizontal, other values vertical
};

struct GaugeBar {
  bool drawn = false;  // false when maxValue <= minValue: nothing at all
  Rect bar;            // normalised; empty when the bar has no length
  bool hasZeroLine = false;
  Line zeroLine;
};

GaugeBar ComputeGaugeBar(const GaugeInput& in);

// The gauge's frame width and bar top as Init computes them.
int GaugeFrame(int bevelWidth, int borderWidth);
int GaugeBarTop(int d, int ht, bool noHeadline, int direction);

}  // namespace visual

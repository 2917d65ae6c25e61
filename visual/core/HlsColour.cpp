/*
 * Computes light colours with integer HLS arithmetic. LampColour picks grey for off or hands over
 * to LightColour, which uses the fixed table for one device code and otherwise scales its inputs
 * to 0..240 for ColorHLSToRGB. There hueToChannel is run three times, a third of the circle apart,
 * for red, green and blue.
 */
#include "visual/core/HlsColour.h"

#include <algorithm>
#include <cmath>

namespace visual {

namespace {

constexpr int kHls = 240;
constexpr int kRgb = 255;

int hueToChannel(int n1, int n2, int hue) {
  if (hue < 0) hue += kHls;
  if (hue > kHls) hue -= kHls;
  // Channels rise from n1 to n2 over hue 0..40, hold until 120, fall until 160 and then stay at
  // n1. Adding half the divisor rounds the ramp.
  if (hue < kHls / 6) return n1 + ((n2 - n1) * hue + kHls / 12) / (kHls / 6);
  if (hue < kHls / 2) return n2;
  if (hue < kHls * 2 / 3) return n1 + ((n2 - n1) * (kHls * 2 / 3 - hue) + kHls / 12) / (kHls / 6);
  return n1;
}

int toByte(int v) {
  return std::clamp((v * kRgb + kHls / 2) / kHls, 0, kRgb);
}

int roundSingle(float v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

Colour ColorHLSToRGB(int hue, int luminance, int saturation) {
  int h = std::clamp(hue, 0, kHls), l = std::clamp(luminance, 0, kHls), s = std::clamp(saturation, 0, kHls);
  if (s == 0) {
    int v = toByte(l);
    return rgbColour(v, v, v);
  }
  // m2 is the strongest channel level and m1 the weakest. Luminance 120 with saturation 240 gives
  // 240 and 0, so hue 0 becomes pure red.
  int m2 = l <= kHls / 2 ? (l * (kHls + s) + kHls / 2) / kHls : l + s - (l * s + kHls / 2) / kHls;
  int m1 = 2 * l - m2;
  return rgbColour(toByte(hueToChannel(m1, m2, h + kHls / 3)), toByte(hueToChannel(m1, m2, h)),
                   toByte(hueToChannel(m1, m2, h - kHls / 3)));
}

int Color7Of(double hue) {
  return static_cast<int>(std::nearbyint(hue));
}

Colour Color7Colour(int color7) {
  // From index 1 on, bit 0 adds blue, bit 1 green and bit 2 red, so 5 is clFuchsia; reordering
  // breaks that.
  static constexpr Colour table[] = {clMedGray, clBlue, clLime, clAqua, clRed, clFuchsia, clYellow, clWhite};
  return color7 >= 0 && color7 <= 7 ? table[color7] : clBlack;
}

Colour LightColour(int devCode, double hue, int bright, int sat) {
  if (devCode == kDevCodeColor7) return Color7Colour(Color7Of(hue));
  // The three quotients in single precision.
  float h = static_cast<float>(hue) / 65535.0f * 240.0f;
  float l = static_cast<float>(bright) / 255.0f * 240.0f;
  float s = static_cast<float>(sat) / 255.0f * 240.0f;
  return ColorHLSToRGB(roundSingle(h), roundSingle(l), roundSingle(s));
}

Colour LampColour(int devCode, int state, double hue, int bright, int sat) {
  return state != 0 ? LightColour(devCode, hue, bright, sat) : clMedGray;
}

}  // namespace visual

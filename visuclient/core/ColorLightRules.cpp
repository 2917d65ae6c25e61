/*
 * Converts between a hue slider position and a pure colour, and derives the bulb colour and dialog
 * rows from device values. HueToRgb and RgbToHue split the range into the same six segments, so
 * running one after the other moves a position to the nearest of the wheel's whole-byte colours.
 */
#include "visuclient/core/ColorLightRules.h"

#include <cmath>

#include "visual/core/HlsColour.h"

namespace visu {
namespace {

int lowByte(double v) {
  return static_cast<int>(std::nearbyint(v)) & 0xFF;
}

int roundFloat(float v) {
  return static_cast<int>(std::nearbyint(v));
}

}  // namespace

Rgb HueToRgb(int position) {
  const double d = static_cast<double>(position) / kHueRange;
  const double k = 255 / 0.1666;
  // Within each segment one channel runs between 0 and 255. The cut points are rounded, so a ramp
  // can reach 255.15 or -0.15 at its end; lowByte rounds that back to 255 or 0 before masking.
  if (d < 0.1666) return {255, lowByte(d * k), 0};
  if (d < 0.3333) return {lowByte(255 - (d - 0.1666) * k), 255, 0};
  if (d < 0.5) return {0, 255, lowByte((d - 0.3333) * k)};
  if (d < 0.6666) return {0, lowByte(255 - (d - 0.5) * k), 255};
  if (d < 0.8333) return {lowByte((d - 0.6666) * k), 0, 255};
  return {255, 0, lowByte(255 - (d - 0.8333) * k)};
}

int RgbToHue(const Rgb& c) {
  const double s = kHueRange / 6.0;
  // s / 255 x v, written so that v = 255 gives s exactly.
  auto part = [&](int v) { return s * v / 255; };
  double p = 0;
  // The first match wins, so pure red gives 0 and not 65535. Position 5461 becomes (255, 128, 0),
  // which returns 5483. A colour off the wheel matches no case and gives 0.
  if (c.Red == 255 && c.Blue == 0)
    p = part(c.Green);
  else if (c.Green == 255 && c.Blue == 0)
    p = part(255 - c.Red) + s;
  else if (c.Red == 0 && c.Green == 255)
    p = part(c.Blue) + 2 * s;
  else if (c.Red == 0 && c.Blue == 255)
    p = part(255 - c.Green) + 3 * s;
  else if (c.Green == 0 && c.Blue == 255)
    p = part(c.Red) + 4 * s;
  else if (c.Red == 255 && c.Green == 0)
    p = part(255 - c.Blue) + 5 * s;
  return static_cast<int>(std::nearbyint(p));
}

visual::Colour BulbColour(int colorMode, int hue, int bright, int sat, int colourTemp) {
  if (colorMode == 0)
    return visual::ColorHLSToRGB(roundFloat(static_cast<float>(hue) / kHueRange * 240.0f),
                                 roundFloat(static_cast<float>(bright) / 255 * 240.0f),
                                 roundFloat(static_cast<float>(sat) / 255 * 240.0f));
  return visual::ColorHLSToRGB(40, roundFloat(static_cast<float>(colourTemp) / 4500 * 200.0f), 240);
}

ColorLightRows ColorLightRowsOf(int devCode, int valCode) {
  ColorLightRows r;
  if (devCode == 1260) {
    r.Height = 320;
    r.Hue = r.Sat = false;
    r.BrightMax = valCode == 40050 ? 255 : 100;
  } else if (devCode == 1405 || devCode == 1410) {
    r.Height = 360;
    r.Sat = false;
    r.BrightMax = 100;
  }
  return r;
}

}  // namespace visu

#pragma once
// The colour-light dialog's rules: the hue wheel through red, green and
// blue, the bulb colour, the rows by device code and the report delay.
#include "visual/core/Colours.h"

namespace visu {

inline constexpr int kHueRange = 65535;

struct Rgb {
  int Red = 0, Green = 0, Blue = 0;
  bool operator==(const Rgb&) const = default;
};
Rgb HueToRgb(int position);
int RgbToHue(const Rgb& c);
// The hue position snapped to the colour wheel.
inline int SnapHue(int position) {
  return RgbToHue(HueToRgb(position));
}

// The bulb: in colour mode (0) hue, brightness and saturation of the
// track bars, in colour-temperature mode a warm tone whose luminance grows
// with the temperature.
visual::Colour BulbColour(int colorMode, int hue, int bright, int sat, int colourTemp);

struct ColorLightRows {
  int Height = 410;
  bool Hue = true;
  bool Sat = true;
  int BrightMax = 255;
};
ColorLightRows ColorLightRowsOf(int devCode, int valCode);

// A series of slider moves reports once, nine ticks of 200 ms after the
// last move.
class ReportDelay {
 public:
  static constexpr int kTickMs = 200;
  static constexpr int kTicks = 9;
  void Restart() {
    running_ = true;
    count_ = 0;
  }
  bool Running() const { return running_; }
  // One tick: true when the report is due (the delay then stops).
  bool Tick() {
    if (!running_) return false;
    if (++count_ < kTicks) return false;
    running_ = false;
    return true;
  }

 private:
  bool running_ = false;
  int count_ = 0;
};

}  // namespace visu

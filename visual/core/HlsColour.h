#pragma once
// Hue, luminance and saturation on the 0..240 scale to a colour, and the
// lamp colours of the dimmer and the colour light.
#include "visual/core/Colours.h"

namespace visual {

// The values are clamped to 0..240; the result is $00BBGGRR.
Colour ColorHLSToRGB(int hue, int luminance, int saturation);

// The lamp of a colour light: for device code 1410 the colour of the
// seven-colour table by round(hue), else the HLS colour of hue 0..65535,
// brightness and saturation 0..255.
int Color7Of(double hue);
Colour Color7Colour(int color7);
Colour LightColour(int devCode, double hue, int bright, int sat);
// What the lamp shows: the light colour when on, clMedGray when off.
Colour LampColour(int devCode, int state, double hue, int bright, int sat);
// The dimmer's status lamp.
inline Colour DimmerLampColour(int state) {
  return state == 1 ? clYellow : clMedGray;
}

inline constexpr int kDevCodeColor7 = 1410;
inline constexpr int kDevCodeDimmerColourLight = 1260;

}  // namespace visual

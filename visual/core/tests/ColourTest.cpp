/*
 * Checks the conversion from hue, luminance and saturation to RGB, and the lamp colours derived
 * from a device code and its values.
 */
#include <gtest/gtest.h>

#include "visual/core/HlsColour.h"

namespace visual {
namespace {

TEST(HlsColour, Conversion) {
  // Hues 40 apart step through six full colours. Saturation 0 gives grey even at hue 77, and 300
  // for all three gives white.
  struct Case {
    int h, l, s;
    Colour rgb;
  } cases[] = {
      {0, 120, 240, rgbColour(255, 0, 0)},       {40, 120, 240, rgbColour(255, 255, 0)},
      {80, 120, 240, rgbColour(0, 255, 0)},      {120, 120, 240, rgbColour(0, 255, 255)},
      {160, 120, 240, rgbColour(0, 0, 255)},     {200, 120, 240, rgbColour(255, 0, 255)},
      {0, 240, 240, rgbColour(255, 255, 255)},   {0, 0, 240, rgbColour(0, 0, 0)},
      {77, 120, 0, rgbColour(128, 128, 128)},    {0, 60, 240, rgbColour(128, 0, 0)},
      {300, 300, 300, rgbColour(255, 255, 255)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ColorHLSToRGB(c.h, c.l, c.s), c.rgb) << c.h << " " << c.l << " " << c.s;
}

TEST(LampColours, SevenColoursAndHlsLights) {
  Colour table[] = {clMedGray, clBlue, clLime, clAqua, clRed, clFuchsia, clYellow, clWhite};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(LightColour(1410, i, 0, 0), table[i]) << i;
  // 8 and -1 lie just outside the table.
  EXPECT_EQ(LightColour(1410, 8, 0, 0), clBlack);
  EXPECT_EQ(LightColour(1410, -1, 0, 0), clBlack);
  // The value is rounded, not cut: 3.6 selects index 4, clRed.
  EXPECT_EQ(LightColour(1410, 3.6, 0, 0), clRed);
  EXPECT_EQ(LampColour(1410, 1, 4, 0, 0), clRed);
  EXPECT_EQ(LampColour(1410, 0, 4, 0, 0), clMedGray);
  // Full brightness is luminance 240: white.
  EXPECT_EQ(LightColour(1400, 0, 255, 255), ColorHLSToRGB(0, 240, 240));
  EXPECT_EQ(LightColour(1400, 0, 255, 255), clWhite);
  // 43690 is two thirds of 65535, as 160 is of 240; 128 x 240 / 255 is about 120.
  EXPECT_EQ(LightColour(1400, 43690, 128, 255), ColorHLSToRGB(160, 120, 240));
  EXPECT_EQ(LampColour(1400, 0, 43690, 128, 255), clMedGray);
  EXPECT_EQ(DimmerLampColour(1), clYellow);
  EXPECT_EQ(DimmerLampColour(0), clMedGray);
}

}  // namespace
}  // namespace visual

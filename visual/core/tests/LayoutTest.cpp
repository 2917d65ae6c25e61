/*
 * Checks the layout calculations against fixed pixel values: breaking text into lines, fitting
 * font sizes, the track bar value rule and the places of the parts in each element. Text widths
 * and heights come in as numbers or small functions, so no font or window is needed. Where an
 * expected value is written as a sum, its terms follow the arguments of the call.
 */
#include <gtest/gtest.h>
#include <cmath>

#include "visual/core/ElementLayout.h"
#include "visual/core/TextLayout.h"
#include "visual/core/TrackValue.h"

namespace visual {
namespace {

using Lines = std::vector<std::string>;

TEST(TextFrameLines, RowsLengthsAndPanelLimit) {
  EXPECT_EQ(PanelLines("a\rb\rc\rd\re", 2, 0, 100), (Lines{"a", "b", "c"}));  // counter 0, 1 and 2
  EXPECT_EQ(PanelLines("a\rb\rc\rd\re", 0, 0, 100), (Lines{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(PanelLines("ABCDEFGH", 0, 5, 100), (Lines{"ABCDE", "FGH"}));
  // The rest of a cut line is joined with the text after the break: FGH and xy share one line.
  EXPECT_EQ(PanelLines("ABCDEFGH\rxy", 0, 5, 100), (Lines{"ABCDE", "FGHxy"}));
  EXPECT_EQ(PanelLines("a\rb\rc", 0, 0, 2), (Lines{"a", "b"}));  // the panel is full
  EXPECT_EQ(PanelLines("", 3, 0, 100), Lines{});
  // An empty piece between two breaks keeps its line, although an empty text has none.
  EXPECT_EQ(PanelLines("a\r\rb", 0, 0, 100), (Lines{"a", "", "b"}));
  // No cap on the text behind a break.
  std::string longLine(5000, 'x');
  Lines lines = PanelLines("a\r" + longLine, 0, 0, 100);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].size(), 5000u);
}

TEST(TextFrameLines, HeaderAndValueFitting) {
  // A text of 10 pixels per height unit in a 200 x 60 panel.
  auto width = [](int h) { return 10 * h; };
  auto height = [](int h) { return h + 2; };
  EXPECT_EQ(HeaderStartHeight(60, 0, 2), 58);
  EXPECT_EQ(HeaderStartHeight(60, 2, 2), 11);
  // 58, 56, ... by 2 while above 17: 18 is still too wide, 16 fits.
  EXPECT_EQ(FitHeaderHeight(58, 200, 60, width, height), 16);
  // A height of 14 makes 140 pixels and leaves only 20 of the 160 free, which is not enough; 13
  // leaves 30.
  EXPECT_EQ(FitHeaderHeight(17, 160, 60, width, height), 13);  // by 1 from 17 on
  EXPECT_EQ(FitHeaderHeight(8, 200, 60, width, height), 8);
  // 22 would need 63 pixels of height, while 20 needs 59.
  EXPECT_EQ(FitHeaderHeight(40, 2000, 60, width, height), 20);  // 2(h+2)+15 <= 60 from 20 on
  EXPECT_EQ(FitHeaderHeight(100, 5, 60, width, height), 8);     // never fits: stops at 8
  // Size 10 makes exactly 100 pixels, so a text as wide as the limit still fits.
  EXPECT_EQ(FitValueSize(20, 100, width), 10);
  EXPECT_EQ(FitValueSize(20, 1, width), kMinValueFontSize);

  GaugeFit fit = FitGaugeFont(8, 100, 100, 0, 2, [](int s) { return 8 * s; });
  // Size 12 would need 102 pixels, size 11 needs 94.
  EXPECT_EQ(fit.size, 11);  // 100 div 5 = 20, then down while 8s + 6 > 100
  EXPECT_TRUE(fit.styleCleared);
  fit = FitGaugeFont(30, 1000, 100, 1, 2, [](int s) { return 8 * s; });
  // With 1 as the fourth argument the given size is the start instead of 100 div 5. It needs about
  // 240 of 1000 pixels, so nothing is reduced.
  EXPECT_EQ(fit.size, 30);
  EXPECT_FALSE(fit.styleCleared);
  EXPECT_EQ(FitGaugeFont(30, 1, 10, 0, 2, [](int s) { return s; }).size, 5);
}

TEST(TrackValueRule, Factors) {
  // Halves go to the even position: 2.5 gives 2 and 3.5 gives 4. The way back need not return the
  // value: 9 / 2 is 4.5, becomes position 4 and returns 8. With factor 0 the way back is 0 for any
  // position.
  struct Case {
    double factor, value;
    int position;
    double back;
  } cases[] = {
      {-10, 2.5, 25, 2.5}, {1, 2.5, 2, 2}, {1, 3.5, 4, 4}, {0, 7.4, 7, 0}, {2, 9, 4, 8}, {-0.5, 10, 5, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PositionForValue(c.value, c.factor), c.position) << c.factor;
    EXPECT_DOUBLE_EQ(ValueForPosition(c.position, c.factor), c.back) << c.factor;
  }
  EXPECT_EQ(ScaledLimit(100, -10), 1000);
  EXPECT_EQ(ScaledLimit(100, 2.5), 250);
  // Values beyond the int range stop at its end instead of overflowing in the cast.
  EXPECT_EQ(PositionForValue(1e300, 1), 2147483647);
  EXPECT_EQ(PositionForValue(std::nan(""), 1), 0);
}

// At most one tick per pixel of the track bar, else none: a range without
// a limit would draw one per step.
TEST(TrackValueRule, TicksFitTheTrackBar) {
  // The count is the span div the interval, plus one: 0 to 99 makes 100 ticks and fits 100 pixels,
  // 0 to 100 makes 101 and does not. The row over the whole int range has a span that an int
  // cannot hold. An interval or a length of 0 never fits.
  struct Case {
    int min, max, interval, pixels;
    bool fit;
  } cases[] = {
      {0, 99, 1, 100, true},
      {0, 100, 1, 100, false},
      {0, 999999999, 10, 1600, false},
      {-999999999, 0, 10, 1600, false},
      {-2147483647 - 1, 2147483647, 1, 1600, false},
      {0, 0, 1, 1, true},
      {-40, -10, 10, 20, true},
      {0, 100, 0, 100, false},
      {0, 100, 10, 0, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TicksFit(c.min, c.max, c.interval, c.pixels), c.fit)
        << c.min << ".." << c.max << " every " << c.interval << " on " << c.pixels;
}

// The header ends 2 pixels before the value box, or the buttons, whichever
// comes first; without a value box it runs to the border.
TEST(ElementLayouts, HeaderEndsBeforeTheValueBoxAndTheButtons) {
  const TrackPanelLayout slider = LayoutTrackPanel(80, 30, 2, 13, 13, 30, 13);
  EXPECT_EQ(slider.valueBox.left, 33);
  EXPECT_EQ(slider.headerRight, 31);
  // The trailing true stands for no value box, so the header reaches 76 instead of 31.
  EXPECT_EQ(LayoutTrackPanel(80, 30, 2, 13, 13, 30, 13, true).headerRight, 80 - 2 - 2);
  // Too narrow for any header: it ends where it starts.
  EXPECT_EQ(LayoutTrackPanel(30, 30, 2, 13, 13, 30, 13).headerRight, 7);

  const DimmerLayout dimmer = LayoutDimmer(1, 'H', 200, 80, 2, 13, 13, 40, 8, 0, 30, 13);
  EXPECT_EQ(dimmer.headerRight, dimmer.valueBox.left - 2);
  const DimmerLayout noValue = LayoutDimmer(1, 'H', 200, 80, 2, 13, 13, 40, 8, 0, 30, 13, true);
  // ASSERT leaves the test here, because the next line dereferences the optional.
  ASSERT_TRUE(noValue.buttons);
  EXPECT_EQ(noValue.headerRight, noValue.buttons->on.left - 2);
  // Kind 2 has no buttons either, so nothing ends the header before 196.
  EXPECT_EQ(LayoutDimmer(2, ' ', 200, 80, 2, 13, 13, 0, 8, 0, 30, 13, true).headerRight, 200 - 2 - 2);

  const ColorLightLayout light = LayoutColorLight(240, 60, 2, 13, 13, 40, 8, 20, 13);
  EXPECT_EQ(light.headerRight, light.valueBox.left - 2);
  EXPECT_EQ(LayoutColorLight(240, 60, 2, 13, 13, 40, 8, 20, 13, true).headerRight, light.buttons.on.left - 2);
}

TEST(ElementLayouts, SliderDimmerAndColourLight) {
  // A short text gets a sample of four characters, while one of five keeps its own.
  EXPECT_EQ(ValueBoxSample("25"), "2222");
  EXPECT_EQ(ValueBoxSample("12345"), "12345");
  EXPECT_EQ(TrackHeaderBand(13, 16), 24);

  TrackPanelLayout t = LayoutTrackPanel(200, 60, 2, 13, 13, 30, 13);
  EXPECT_EQ(t.trackBar, (Rect{4, 21, 195, 53}));
  // The left edge is 200 - 30 - 2 - 15 = 153, and the box is as wide as the 30 passed.
  EXPECT_EQ(t.valueBox, (Rect{153, 5, 183, 21}));
  EXPECT_EQ(t.valueText, (Point{159, 6}));

  // Kind 2: no buttons, the value box at panel width - w - d - 15.
  DimmerLayout k2 = LayoutDimmer(2, ' ', 200, 80, 2, 13, 13, 0, 8, 0, 30, 13);
  EXPECT_FALSE(k2.buttons);
  ASSERT_TRUE(k2.colourBar);
  EXPECT_EQ(k2.trackBar, (Rect{4, 21, 190, 47}));
  EXPECT_EQ(k2.thumbLength, 26);
  // The colour bar begins where the track bar ends, at 47, has the same height of 26 and is 5
  // pixels shorter at each side.
  EXPECT_EQ(*k2.colourBar, (Rect{9, 47, 185, 73}));
  EXPECT_EQ(k2.valueBox.left, 200 - 30 - 2 - 15);

  DimmerLayout k3 = LayoutDimmer(3, ' ', 200, 80, 2, 13, 13, 40, 8, 30, 30, 13);
  EXPECT_EQ(k3.trackBar.left, 2 + 30 + 6);
  EXPECT_EQ(k3.trackBar.width(), 200 - 4 - 40 - 30 - 14);
  ASSERT_TRUE(k3.buttons);
  EXPECT_EQ(k3.buttons->on, (Rect{151, 6, 191, 40}));
  // The two buttons meet at 40, half the panel height, and are both 34 high.
  EXPECT_EQ(k3.buttons->off, (Rect{151, 40, 191, 74}));
  EXPECT_TRUE(k3.buttons->captions);
  // With 'H' the 30 pixels are not kept free on the left, so the bar starts at 4 instead of 38.
  EXPECT_EQ(LayoutDimmer(3, 'H', 200, 80, 2, 13, 13, 40, 8, 30, 30, 13).trackBar.left, 4);
  // Buttons lower than their font size + 3 stay without captions.
  EXPECT_FALSE(LayoutButtons(200, 30, 2, 40, 8).captions);  // height 9
  EXPECT_EQ(DimmerLampRect(40), (Rect{4, 20, 24, 40}));

  ColorLightLayout c = LayoutColorLight(240, 60, 2, 13, 13, 40, 8, 20, 13);
  EXPECT_EQ(c.lamp, (Rect{6, 6, 54, 54}));
  // The track bar starts at the right edge of the lamp, whose side of 48 is also taken off the
  // width below.
  EXPECT_EQ(c.trackBar.left, 54);
  EXPECT_EQ(c.trackBar.width(), 240 - 4 - 40 - 48 - 10);
  EXPECT_EQ(c.valueBox, (Rect{240 - 20 - 2 - 40 - 25, 5, 240 - 20 - 2 - 40 - 25 + 30, 21}));
}

TEST(ElementLayouts, Thermostats) {
  RoomContrLayout r = LayoutRoomContr(10012, true, false, 200, 60, 14, 14, 50, 10);
  EXPECT_EQ(r.setBox, (Rect{7, 36, 60, 53}));
  ASSERT_TRUE(r.thirdBox && r.measuredBox);
  EXPECT_EQ(*r.thirdBox, (Rect{72, 36, 112, 53}));
  EXPECT_EQ(*r.measuredBox, (Rect{136, 36, 186, 53}));
  RoomContrLayout onOff = LayoutRoomContr(10060, false, true, 200, 60, 14, 14, 30, 10);
  // (200 - 30) / 2 = 85.
  EXPECT_EQ(onOff.setBox.left, 85);  // centred
  // RoomContrValueTexts likewise leaves the third and measured texts empty for code 10060.
  EXPECT_FALSE(onOff.thirdBox);
  EXPECT_FALSE(onOff.measuredBox);

  FHTLayout f = LayoutFHT(0, 320, 60, 16, 50, 50);
  EXPECT_EQ(f.setBox, (Rect{8, 33, 61, 52}));
  EXPECT_EQ(f.modeBox, (Rect{63, 33, 130, 52}));  // g = 10 + 4
  EXPECT_FALSE(f.caseSymbol);
  EXPECT_EQ(f.modeText.x, 66 + 14);
  EXPECT_EQ(f.symbols.x, 80 + 50 + 14);
  // The box ends 8 pixels before the right border, the same distance that the set box keeps on the
  // left.
  EXPECT_EQ(f.measuredBox, (Rect{262, 33, 312, 52}));
  FHTLayout f3 = LayoutFHT(3, 320, 60, 16, 50, 50);
  EXPECT_EQ(f3.modeBox.right, 134);  // 4 pixels wider
  ASSERT_TRUE(f3.caseSymbol);
  EXPECT_EQ(*f3.caseSymbol, (Point{66, 35}));
  // In mode 3 the symbol takes the place at 66, and the mode text moves behind it to 79.
  EXPECT_EQ(f3.modeText.x, 66 + 8 + 5);
  EXPECT_EQ(f3.symbols.x, 66 + 50 + 14);
  // The square reaches 4 pixels beyond the symbol on each side: 16 + 2 x 4 = 24.
  EXPECT_EQ(SymbolSquare({40, 40}, 16), (Rect{36, 36, 60, 60}));
}

TEST(ElementLayouts, ObjectFrameChild) {
  ObjPnlChild picture = LayoutObjPnlChild(1, 160, 40, 100, 13);
  EXPECT_EQ(picture.child, (Rect{123, 5, 153, 35}));
  EXPECT_EQ(picture.frameWidth, 160);
  // 80 is too narrow, so the frame grows to 130, the 100 passed plus 30 for the child.
  EXPECT_EQ(LayoutObjPnlChild(1, 80, 40, 100, 13).frameWidth, 130);
  ObjPnlChild text = LayoutObjPnlChild(2, 80, 40, 100, 13);
  // Kind 2 needs 13 pixels more than kind 1 at the same size.
  EXPECT_EQ(text.frameWidth, 143);
  EXPECT_EQ(text.child, (Rect{108, 5, 138, 35}));
}

}  // namespace
}  // namespace visual

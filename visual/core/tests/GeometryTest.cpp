#include <gtest/gtest.h>

#include "visual/core/BlindsGeometry.h"
#include "visual/core/GaugeGeometry.h"

namespace visual {
namespace {

GaugeBar bar(int min, int max, double value, int direction = 0) {
  // 200 x 60, frame 2, bar area from 20.
  return ComputeGaugeBar({200, 60, 2, 20, min, max, value, direction});
}

TEST(GaugeGeometry, HorizontalBars) {
  EXPECT_EQ(GaugeFrame(1, 1), 3);
  EXPECT_EQ(GaugeBarTop(3, 17, false, 0), 20);
  EXPECT_EQ(GaugeBarTop(3, 17, true, 0), 3);
  EXPECT_EQ(GaugeBarTop(3, 17, false, 1), 3);
  EXPECT_EQ(GaugeBarTop(3, 17, false, 2), 20);

  // L = 200 - 4 - 4 = 192; from 0 to 100 the bar starts at 4.
  EXPECT_EQ(bar(0, 100, 0).bar, (Rect{4, 22, 4, 56}));
  EXPECT_EQ(bar(0, 100, 50).bar, (Rect{4, 22, 100, 56}));
  EXPECT_EQ(bar(0, 100, 100).bar, (Rect{4, 22, 196, 56}));
  EXPECT_EQ(bar(0, 100, 150).bar, (Rect{4, 22, 198, 56}));  // 2 pixels past the end
  EXPECT_EQ(bar(0, 100, -5).bar, (Rect{4, 22, 4, 56}));     // at its start: not moved
  EXPECT_EQ(bar(0, 100, -10000000).bar, (Rect{4, 22, 4, 56}));
  EXPECT_EQ(bar(0, 100, 50.5).bar, bar(0, 100, 50).bar);  // half to even
  EXPECT_EQ(bar(0, 100, 51.5).bar, bar(0, 100, 52).bar);
  EXPECT_EQ(bar(0, 100, 1e300).bar, bar(0, 100, 150).bar);
  EXPECT_FALSE(bar(0, 100, 50).hasZeroLine);
  // Across zero: zero line at 4 + 96 = 100.
  GaugeBar z = bar(-100, 100, -50);
  ASSERT_TRUE(z.hasZeroLine);
  EXPECT_EQ(z.zeroLine, (Line{{100, 20}, {100, 58}, 1}));
  EXPECT_EQ(z.bar, (Rect{52, 22, 101, 56}));
  EXPECT_EQ(bar(-100, 100, 50).bar, (Rect{100, 22, 148, 56}));
  EXPECT_EQ(bar(-100, 100, -150).bar, (Rect{2, 22, 101, 56}));
  // Negative range: grows to the left from 196.
  EXPECT_EQ(bar(-100, 0, 0).bar, (Rect{196, 22, 196, 56}));
  EXPECT_EQ(bar(-100, 0, -50).bar, (Rect{100, 22, 196, 56}));
  EXPECT_EQ(bar(-100, 0, -150).bar, (Rect{2, 22, 196, 56}));
}

TEST(GaugeGeometry, VerticalBarsAndEmptyRange) {
  // L = 60 - 4 - 4 = 52; from 0 to 100 the bar grows up from 56.
  EXPECT_EQ(bar(0, 100, 50, 1).bar, (Rect{4, 30, 196, 56}));
  EXPECT_EQ(bar(0, 100, 150, 1).bar, (Rect{4, 2, 196, 56}));
  GaugeBar z = bar(-100, 100, 50, 1);
  EXPECT_EQ(z.zeroLine, (Line{{2, 30}, {198, 30}, 1}));
  EXPECT_EQ(z.bar, (Rect{4, 17, 196, 31}));
  EXPECT_EQ(bar(-100, 100, -50, 1).bar, (Rect{4, 30, 196, 43}));
  EXPECT_EQ(bar(-100, 0, -50, 1).bar, (Rect{4, 4, 196, 30}));
  for (auto [min, max] : {std::pair{5, 5}, std::pair{10, 0}}) {
    EXPECT_FALSE(bar(min, max, 5).drawn);
    EXPECT_FALSE(bar(min, max, 5, 1).drawn);
  }
}

TEST(BlindsGeometry, WindowBoxRowsAndSlats) {
  // 120 x 40: the box sits at the right.
  BlindsPicture p = ComputeBlinds({120, 40, 2, 60, -1, 0});
  EXPECT_EQ(p.box, (Rect{84, 8, 108, 32}));  // e = 5, side 24
  EXPECT_EQ(p.inner, (Rect{88, 12, 104, 28}));
  EXPECT_EQ(p.blind, (Rect{88, 12, 104, 18}));  // round(16 x 0.4) = 6
  EXPECT_TRUE(p.slats.empty());
  EXPECT_FALSE(p.lowerEdge);
  EXPECT_EQ(ComputeBlinds({120, 40, 2, 100, -1, 0}).blind.height(), 0);
  EXPECT_EQ(ComputeBlinds({120, 40, 2, 0, -1, 0}).blind, p.inner);
  EXPECT_TRUE(ComputeBlinds({120, 40, 2, 60, 0, 0}).slats.empty());  // slats 0: none drawn

  // Square element: the whole panel, step 8.
  BlindsPicture sq = ComputeBlinds({100, 100, 2, 50, 50, 0});
  EXPECT_EQ(sq.inner, (Rect{8, 8, 92, 92}));
  EXPECT_EQ(sq.blind.height(), 42);
  // pitch max(84 div 10, 8) = 8, thickness 50 x 8 div 100 + 1 = 5, from 12 in steps of 10 below 50.
  ASSERT_EQ(sq.slats.size(), 4u);
  EXPECT_EQ(sq.slats[0].white, (Line{{11, 12}, {87, 12}, 5}));
  EXPECT_EQ(sq.slats[0].black, (Line{{9, 13}, {89, 13}, 1}));
  EXPECT_EQ(sq.slats[3].white.from.y, 42);
  ASSERT_TRUE(sq.lowerEdge);
  EXPECT_EQ(*sq.lowerEdge, (Line{{8, 50}, {90, 50}, 2}));
  EXPECT_EQ(ComputeBlinds({100, 100, 2, 50, 100, 0}).slats[0].white.width, 8);  // at most the pitch

  // A window frame: inset by h div 6 and a sash.
  BlindsPicture w = ComputeBlinds({100, 100, 2, 50, -1, 1});
  EXPECT_EQ(w.f, 16);
  EXPECT_EQ(w.frame, (Rect{16, 16, 84, 84}));
  ASSERT_EQ(w.sash.size(), 3u);
  EXPECT_EQ(w.sash[1].width, 6);
  EXPECT_EQ(ComputeBlinds({100, 100, 2, 50, -1, 2}).sash.size(), 3u);
}

TEST(BlindsGeometry, TextsOnlyLeftOfTheWindow) {
  BlindsPicture p = ComputeBlinds({120, 40, 2, 60, -1, 0});
  ASSERT_TRUE(BlindsHeaderPos(p, 40, 40));
  EXPECT_EQ(*BlindsHeaderPos(p, 40, 40), (Point{22, 4}));
  EXPECT_TRUE(BlindsHeaderPos(p, 40, 79));
  EXPECT_FALSE(BlindsHeaderPos(p, 40, 80));
  std::optional<BlindsValueBox> v = BlindsValuePos(p, 40, 30, 13);
  ASSERT_TRUE(v);
  EXPECT_EQ(v->box, (Rect{25, 17, 69, 36}));  // (84 - 34) div 2; top 8 div 2 + 8 + 5
  EXPECT_EQ(v->text, (Point{30, 20}));
  EXPECT_TRUE(BlindsValuePos(p, 40, 76, 13));
  EXPECT_FALSE(BlindsValuePos(p, 40, 77, 13));  // 77 + 8 >= 88 - 3
}

}  // namespace
}  // namespace visual

/*
 * Checks the shown texts as pairs of input and exact output, with the edges of each rule beside
 * ordinary values. Number texts expect the German separators unless a test passes its own. The
 * last test changes the numeric locale of the whole process and puts it back, so that tests
 * running after it are not affected.
 */
#include "visual/core/ValueTexts.h"

#include <gtest/gtest.h>

#include <clocale>

#include "visual/core/TextLayout.h"

namespace visual {
namespace {

TEST(ValueTexts, TextFrameMarkersAndBreaks) {
  EXPECT_EQ(PanelBottomText("-99999999,0"), "---");
  // The marker must match as a whole: one more 0 makes it ordinary text.
  EXPECT_EQ(PanelBottomText("-99999999,00"), "-99999999,00");
  EXPECT_EQ(PanelBottomText("Ein<<Aus"), "Ein\rAus");
  // The literal is split because a hex escape takes in all hex digits that follow, and the A of
  // Aus is one.
  EXPECT_EQ(PanelBottomText("Ein\x07"
                            "Aus"),
            "Ein\rAus");
  // Pairs are taken from the left, so the third character is left without a partner and stays.
  EXPECT_EQ(PanelBottomText("a<<<b"), "a\r<b");
  EXPECT_EQ(PanelBottomText("<"), "<");
  EXPECT_TRUE(IsMultiLine(PanelBottomText("Ein<<Aus"), 0));
  EXPECT_FALSE(IsMultiLine("Ein Aus", 0));
  // With 1 as the second argument even a text without a break counts as multi-line.
  EXPECT_TRUE(IsMultiLine("Ein Aus", 1));
}

TEST(ValueTexts, TrackValueTexts) {
  // The width of 5 is exactly the length of -99.0, so no blank comes before the marker.
  EXPECT_EQ(TrackValueText(FormatWidth(-99, 5, 1)), "------ ");
  EXPECT_EQ(TrackValueText("-99.00"), "-99.00");
  EXPECT_EQ(FormatWidth(2.5, 6, 2), "  2.50");
  EXPECT_EQ(FormatWidth(25, 0, 0), "25");
  // The width is a minimum: a longer number is not cut.
  EXPECT_EQ(FormatWidth(1234.5, 2, 1), "1234.5");
  EXPECT_EQ(FormatWidth(1e300, 0, 0).size(), 301u);
  // With the user's separator; the marker stays a marker.
  EXPECT_EQ(TrackNumberText(12.5, 5, 1, ','), " 12,5");
  EXPECT_EQ(TrackNumberText(12.5, 5, 1, '.'), " 12.5");
  EXPECT_EQ(TrackNumberText(7, 3, 0, ','), "  7");
  EXPECT_EQ(TrackNumberText(-99, 5, 1, ','), "------ ");
}

TEST(ValueTexts, GaugeKinds) {
  // Kind 'N' takes the branch for any other kind. A percentage is not capped, so 150 of 100 shows
  // 150 %. The bound -9999999 itself is still a number, and only values below it give the dashes.
  struct Case {
    char kind;
    double value;
    int decimals;
    int max;
    const char* text;
  } cases[] = {
      {' ', 12, 0, 100, ""},
      {'P', 50, 0, 200, " 25 % "},
      {'P', 150, 0, 100, " 150 % "},
      {'W', 21.456, 2, 100, " 21,46 "},
      {'W', -3, 1, 100, " -3,0 "},
      {'N', 12.5, 0, 100, " 12 "},  // half to the even neighbour
      {'N', 13.5, 0, 100, " 14 "},
      {'N', -10000000, 0, 100, "----"},
      {'W', -10000000, 1, 100, "----"},
      {'P', -10000000, 0, 100, "----"},
      {'P', -50, 0, 0, "----"},  // no maximum: no percentage
      {'N', -9999999, 0, 100, " -9999999 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GaugeValueText(c.kind, c.value, c.decimals, ',', c.max), c.text) << c.kind << " " << c.value;
}

TEST(ValueTexts, BlindsLevels) {
  EXPECT_EQ(BlindsLevelText(60, -1), "60 %");
  // Slats 0 is a real position and is shown; only a negative number means that there are none.
  EXPECT_EQ(BlindsLevelText(60, 0), "60 %     Lam:0 %");
  EXPECT_EQ(BlindsLevelText(100, 35), "100 %     Lam:35 %");
}

TEST(ValueTexts, NumbersInTheUsersFormat) {
  EXPECT_EQ(FormatNumber31(21.5), "21,5");
  // The three digits come first: 21.46 becomes 21.5 and then needs no further rounding.
  EXPECT_EQ(FormatNumber31(21.46), "21,5");
  // Here all three digits survive the first step, and the single decimal turns 5.26 into 5,3.
  EXPECT_EQ(FormatNumber31(5.26), "5,3");
  EXPECT_EQ(FormatNumber31(1234.0), "1.230,0");
  EXPECT_EQ(FormatNumber31(-0.04), "0,0");
  EXPECT_EQ(FormatNumber31(-4.04), "-4,0");
  EXPECT_EQ(FormatNumber31(0), "0,0");
  EXPECT_EQ(FormatNumber31(21.5, NumberFormat{'.', ',', '/', ':'}), "21.5");
}

TEST(ValueTexts, RoomThermostatByDeviceCode) {
  const std::string degC =
      " \xB0"
      "C";
  // The records are filled by position: set point first, measured temperature second, humidity
  // sixth and valve position last. The rows sit on the edges of the rules: set point 6 is still a
  // number, humidity 100 is not shown, and a valve position of -1 gives dashes. 19.25 and 45.25
  // round their half upwards. Codes 9999 and 10050 lie just outside the range and leave all texts
  // empty.
  struct Case {
    int dev;
    TRoomContrRec rec;
    const char *set, *measured, *third;
  } cases[] = {
      {10012, {4.5, 0, 0, 0, 0, 100, 0, -1}, "Off", "------", "------"},
      {10012,
       {21.5, 19.25, 0, 0, 0, 55, 0, -1},
       "21,5 \xB0"
       "C",
       "19,3 \xB0"
       "C",
       "55 %"},
      {10000,
       {30.5, 20, 0, 0, 0, 55, 0, 40},
       "On",
       "20,0 \xB0"
       "C",
       ""},
      {10016,
       {6, -1, 0, 0, 0, 0, 0, 7},
       "6,0 \xB0"
       "C",
       "------",
       "V 07"},
      {10017,
       {6, 1, 0, 0, 0, 0, 0, -1},
       "6,0 \xB0"
       "C",
       "1,0 \xB0"
       "C",
       "------"},
      {10017,
       {6, 1, 0, 0, 0, 0, 0, 100},
       "6,0 \xB0"
       "C",
       "1,0 \xB0"
       "C",
       "V 100"},
      {10060, {19.9, 25, 0, 0, 0, 0, 0, -1}, "aus", "", ""},
      {10060, {20, 25, 0, 0, 0, 0, 0, -1}, "an", "", ""},
      {10065,
       {45.25, 25, 0, 0, 0, 0, 0, -1},
       "45,3 \xB0"
       "C",
       "",
       ""},
      {10050, {21, 21, 0, 0, 0, 50, 0, 5}, "", "", ""},
      {9999, {21, 21, 0, 0, 0, 50, 0, 5}, "", "", ""},
  };
  for (const Case& c : cases) {
    RoomContrTexts t = RoomContrValueTexts(c.dev, c.rec);
    EXPECT_EQ(t.set, c.set) << c.dev;
    EXPECT_EQ(t.measured, c.measured) << c.dev;
    EXPECT_EQ(t.third, c.third) << c.dev;
  }
  (void)degC;
}

TEST(ValueTexts, RadiatorThermostat) {
  EXPECT_EQ(FHTSetText(5.5), "Off");
  EXPECT_EQ(FHTSetText(30.5), "On");
  EXPECT_EQ(FHTSetText(0), "---.--");
  EXPECT_EQ(FHTSetText(21.5), "21,5");
  EXPECT_EQ(FHTSetText(1234.5), "1.230,");  // at most six characters
  // 19.75 has four digits; the half in 197.5 rounds away from zero to 198, so 19,8.
  EXPECT_EQ(FHTMeasuredText(19.75), "19,8");
  EXPECT_EQ(FHTModeText(0), "Auto");
  EXPECT_EQ(FHTModeText(1), "Manu");
  EXPECT_EQ(FHTModeText(-1), "Manu");
  EXPECT_EQ(FHTModeText(2), "");
  EXPECT_EQ(FHTEndText(3, 1536 * 22 + 256 * 3), "22:30");
  EXPECT_EQ(FHTEndText(3, 1536 * 7 + 256 * 1), "07:10");
  EXPECT_EQ(FHTEndText(2, (12 << 8) | 5), "12.05");
  EXPECT_EQ(FHTEndText(2, (31 << 8) | 12, NumberFormat{'.', ',', '/', ':'}), "31/12");
  // 200:00 has exactly six characters and stays whole, while 2000:00 below loses its last one.
  EXPECT_EQ(FHTEndText(3, 1536 * 200), "200:00");
  EXPECT_EQ(FHTEndText(3, 1536 * 2000), "2000:0");
  EXPECT_EQ(FHTEndText(4, 1536), "");
  EXPECT_EQ(FHTEndText(1, 1536), "");
}

}  // namespace
}  // namespace visual

namespace visual {
namespace {

// The graphical programs run under the user's locale: the texts keep
// their own separators.
TEST(ValueTexts, IndependentOfTheProcessLocale) {
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string that old points to.
  const std::string kept = old ? old : "C";
  // Systems spell the locale name differently, so both forms are tried; if neither exists, the
  // locale is unchanged and the test can be skipped.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE.utf8"))
    GTEST_SKIP() << "no German locale installed";
  // A decimal comma from the locale would keep TrackValueText from recognising the marker.
  EXPECT_EQ(FormatWidth(-99, 5, 1), "-99.0");
  EXPECT_EQ(FormatNumber31(1234.0), "1.230,0");
  EXPECT_EQ(GaugeValueText('W', 21.456, 2, ',', 100), " 21,46 ");
  // A failed EXPECT does not leave the test, so the old locale is restored after a failure too.
  std::setlocale(LC_NUMERIC, kept.c_str());
}

}  // namespace
}  // namespace visual

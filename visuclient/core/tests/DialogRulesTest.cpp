/*
 * Checks the rules behind the colour light and thermostat dialogs as plain calls: bar positions,
 * device codes, list entries and times go in, and colours, row layouts, set points and packed
 * numbers come out. ReportDelay is the one object here whose answer depends on the calls made
 * before. Set points are tested in both directions, from number to list row and from entry back to
 * number, with a default ClientFormat that writes a decimal comma.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "visual/core/HlsColour.h"
#include "visuclient/core/ColorLightRules.h"
#include "visuclient/core/ThermostatRules.h"

namespace {

TEST(ColorLight, HueSnapsToTheWheel) {
  struct Case {
    int position;
    visu::Rgb rgb;
    int snapped;
  };
  // A position is turned into a whole-numbered colour, and the snapped value is the hue of that
  // colour. For 30000 the blue part is 191, so the hue is (2 + 191/255) * 65535/6 = 30026.
  const Case cases[] = {
      {0, {255, 0, 0}, 0},           {30000, {0, 255, 191}, 30026}, {10000, {255, 234, 0}, 10023},
      {32767, {0, 255, 255}, 32768}, {65535, {255, 0, 0}, 0},       {21845, {0, 255, 0}, 21845},
      {43690, {0, 0, 255}, 43690},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visu::HueToRgb(c.position), c.rgb) << c.position;
    EXPECT_EQ(visu::SnapHue(c.position), c.snapped) << c.position;
  }
  // Every position snaps to a point of the wheel that stays put.
  for (int p = 0; p <= visu::kHueRange; p += 97) {
    const int s = visu::SnapHue(p);
    ASSERT_GE(s, 0) << p;
    ASSERT_LE(s, visu::kHueRange) << p;
    // Snapping twice must equal snapping once, or a bar would creep each time its own value is
    // shown again.
    EXPECT_EQ(visu::SnapHue(s), s) << p;
  }
}

TEST(ColorLight, BulbAndRows) {
  // Colour mode: the HLS colour of the three bars on the 0..240 scale.
  EXPECT_EQ(visu::BulbColour(0, 0, 128, 255, 2000), visual::ColorHLSToRGB(0, 120, 240));
  // The ends 65535 and 255 both map to 240, and the 128 above to 120, as 128 * 240 / 255 is 120.5
  // less a little.
  EXPECT_EQ(visu::BulbColour(0, 65535, 255, 0, 2000), visual::ColorHLSToRGB(240, 240, 0));
  // Colour-temperature mode: hue 40, full saturation, luminance by kelvin.
  EXPECT_EQ(visu::BulbColour(1, 30000, 0, 0, 2250), visual::ColorHLSToRGB(40, 100, 240));
  // The first bar has no effect in this mode: 30000 above and 0 here both give hue 40.
  EXPECT_EQ(visu::BulbColour(1, 0, 0, 0, 6500), visual::ColorHLSToRGB(40, 240, 240));

  struct Case {
    int devCode, valCode;
    visu::ColorLightRows rows;
  };
  // The device code sets the height and which of the two colour rows exist; for 1260 the value
  // code 40050 lifts the brightness maximum from 100 to 255.
  const Case cases[] = {
      {1400, 0, {410, true, true, 255}},       {1405, 0, {360, true, false, 100}},
      {1410, 0, {360, true, false, 100}},      {1260, 0, {320, false, false, 100}},
      {1260, 40050, {320, false, false, 255}},
  };
  for (const Case& c : cases) {
    const visu::ColorLightRows r = visu::ColorLightRowsOf(c.devCode, c.valCode);
    EXPECT_EQ(r.Height, c.rows.Height) << c.devCode << "/" << c.valCode;
    EXPECT_EQ(r.Hue, c.rows.Hue) << c.devCode;
    EXPECT_EQ(r.Sat, c.rows.Sat) << c.devCode;
    EXPECT_EQ(r.BrightMax, c.rows.BrightMax) << c.devCode << "/" << c.valCode;
  }
}

TEST(ColorLight, ReportDelayReportsOnceAfterTheLastMove) {
  visu::ReportDelay d;
  EXPECT_FALSE(d.Tick());
  d.Restart();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(d.Tick());
  d.Restart();  // a second move within 1.8 s
  // The report comes with the ninth tick after a restart. The five ticks before the second move
  // are forgotten, otherwise it would come with the fourth.
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(d.Tick()) << i;
  EXPECT_TRUE(d.Tick());
  EXPECT_FALSE(d.Running());
  EXPECT_FALSE(d.Tick());
}

TEST(Thermostat, SetPointLists) {
  const visu::ClientFormat f;
  const auto room = visu::SetPointEntries(false, f);
  // 49 half-degree steps from 6,0 to 30,0 plus "Off" and "On" make 51. The radiator list has "On"
  // in second place, which moves its temperatures down one row.
  ASSERT_EQ(room.size(), 51u);
  EXPECT_EQ(room.front(), "Off");
  EXPECT_EQ(room[1], "6,0");
  EXPECT_EQ(room[49], "30,0");
  EXPECT_EQ(room.back(), "On");
  const auto fht = visu::SetPointEntries(true, f);
  EXPECT_EQ(fht[1], "On");
  EXPECT_EQ(fht[2], "6,0");

  struct Case {
    double sollwert;
    const char* entry;  // nullptr: none
  };
  // Below the range, and for NAN, the row is "Off"; above it, "On". 21.3 lies between two steps
  // and has no row.
  const Case cases[] = {{21.5, "21,5"}, {5, "Off"},   {NAN, "Off"},   {6, "6,0"},
                        {30, "30,0"},   {30.5, "On"}, {21.3, nullptr}};
  for (const Case& c : cases) {
    const int row = visu::SetPointRow(room, c.sollwert, f);
    if (c.entry == nullptr)
      EXPECT_EQ(row, -1) << c.sollwert;
    else
      EXPECT_EQ(room.at(static_cast<std::size_t>(row)), c.entry) << c.sollwert;
  }
  EXPECT_EQ(visu::RoomSetPointOf("Off", f), 0.0);
  EXPECT_EQ(visu::RoomSetPointOf("On", f), 100.0);
  EXPECT_EQ(visu::RoomSetPointOf("21,5", f), 21.5);
  // The radiator codes "Off" and "On" as 5.5 and 30.5, half a degree outside the list, and sets
  // Modus with them; the room uses 0 and 100 instead.
  const auto off = visu::RadiatorSetPointOf("Off", f), on = visu::RadiatorSetPointOf("On", f),
             mid = visu::RadiatorSetPointOf("19,0", f);
  EXPECT_EQ(off->Sollwert, 5.5);
  EXPECT_EQ(off->Modus, 1);
  EXPECT_EQ(on->Sollwert, 30.5);
  EXPECT_EQ(on->Modus, 1);
  EXPECT_EQ(mid->Sollwert, 19.0);
  EXPECT_FALSE(mid->Modus);
}

TEST(Thermostat, KofferOfTheDauerModes) {
  const auto times = visu::HalfHourEntries();
  ASSERT_EQ(times.size(), 48u);
  EXPECT_EQ(times.front(), "00:00");
  EXPECT_EQ(times[37], "18:30");
  EXPECT_EQ(times.back(), "23:30");
  // The preselected entry is half past the next hour: 17 gives row (17 + 1) * 2 + 1 = 37, and 23
  // wraps to row 1.
  EXPECT_EQ(times[visu::HalfHourPreselect(17)], "18:30");
  EXPECT_EQ(times[visu::HalfHourPreselect(23)], "00:30");

  // The long form packs the day into the high byte and the month into the low one: 17 March is
  // 4355.
  EXPECT_EQ(visu::KofferLong({2026, 3, 17}), 17 * 256 + 3);
  EXPECT_EQ(visu::AddDays({2026, 3, 15}, 2).Day, 17);
  const visu::CivilDate yearEnd = visu::AddDays({2026, 12, 31}, 1);
  EXPECT_EQ(yearEnd.Year, 2027);
  EXPECT_EQ(yearEnd.Month, 1);
  EXPECT_EQ(yearEnd.Day, 1);

  const int end = 18 * 60 + 30;
  // The short form packs the end in ten-minute units above the day: 18:30 is minute 1110, so 111.
  // At 19:00 that end has passed and the next day, 10, is taken; at exactly 18:30 it is still the
  // 9th. The last case rolls from 28 February to day 1.
  EXPECT_EQ(visu::KofferShort(end, {2026, 3, 9}, 19 * 3600), 111 * 256 + 10);
  EXPECT_EQ(visu::KofferShort(end, {2026, 3, 9}, 17 * 3600), 111 * 256 + 9);
  EXPECT_EQ(visu::KofferShort(end, {2026, 3, 9}, end * 60), 111 * 256 + 9);
  EXPECT_EQ(visu::KofferShort(30, {2026, 2, 28}, 23 * 3600 + 10), 3 * 256 + 1);
}

}  // namespace

/*
 * Checks the conversion between day masks and German day texts, and from time texts to seconds.
 * Both directions of the day conversion are tested, since several masks share one text and unknown
 * texts need a mask of their own.
 */
#include "visuclient/model/TimeTableText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kDaily =
    "T\xE4"
    "glich";

TEST(TimeTableText, DayMasks) {
  // Bit 0 is Saturday, bit 1 Friday, and so on up to bit 6 for Sunday. 62 = 32+16+8+4+2 is Monday
  // to Friday. Other mixtures show their lowest day: 3 gives Samstag, 6 Freitag. Bit 7 is ignored.
  const std::vector<std::pair<int, std::string>> toText = {
      {62, "Montag-Freitag"}, {65, "Samstag/Sonntag"}, {127, kDaily},  {255, kDaily}, {3, "Samstag"},
      {64, "Sonntag"},        {32, "Montag"},          {6, "Freitag"}, {0, ""},       {128, ""},
  };
  for (const auto& [mask, text] : toText) EXPECT_EQ(visu::DayMaskToText(mask), text) << mask;

  // Blank texts give 0, unknown ones 128, a bit outside the seven days. Case matters.
  const std::vector<std::pair<std::string, int>> toMask = {
      {"  ", 0},
      {"", 0},
      {kDaily, 127},
      {"Samstag/Sonntag", 65},
      {"Montag-Freitag", 62},
      {"Sonntag", 64},
      {"Samstag", 1},
      {"Mittwoch", 8},
      {"xyz", 128},
      {"sonntag", 128},
  };
  for (const auto& [text, mask] : toMask) EXPECT_EQ(visu::DayTextToMask(text), mask) << text;
  for (int bit = 0; bit < 7; ++bit) EXPECT_EQ(visu::DayTextToMask(visu::DayMaskToText(1 << bit)), 1 << bit);

  const std::vector<std::string> days = visu::BuildDayList();
  ASSERT_EQ(days.size(), 10u);
  EXPECT_EQ(days.front(), "Sonntag");
  EXPECT_EQ(days[6], "Samstag");
  EXPECT_EQ(days[7], kDaily);
  EXPECT_EQ(days[9], "Samstag/Sonntag");
}

TEST(TimeTableText, Times) {
  const visu::ClientFormat format;
  // The sun times lie above 86400, so no clock time can collide with them. Unreadable times give
  // 0, the same as midnight.
  const std::vector<std::pair<std::string, int>> cases = {
      {"Sonnenaufgang", 90001},
      {"Sonnenuntergang", 90002},
      {"7:30", 27000},
      {"07:30:15", 27015},
      {"25:00", 0},
      {"abc", 0},
  };
  for (const auto& [text, seconds] : cases) EXPECT_EQ(visu::TimeTextToSeconds(text, format), seconds) << text;
  EXPECT_DOUBLE_EQ(visu::SecondsToTime(43200), 0.5);
}

}  // namespace

/*
 * Fixes how German-style date and time texts turn into seconds and back. The parse tests share one
 * row type of text, separator and expected seconds; the format tests go the other way, and the
 * last test joins both directions. Unreadable dates give 0, which is also the value of 1.1.1970,
 * so a caller cannot tell the two apart.
 */
#include <gtest/gtest.h>

#include "engine/core/ValueText.h"
#include "platform/tests/FakeTimeSource.h"

using namespace engine;
using platform::testing::utcOf;

namespace {

struct ParseCase {
  const char* text;
  char separator;
  std::int64_t expected;
};

// With a space as separator both ":" and "." divide the parts; with ":" a point ends the number,
// so "12.30" is 12. A lone number means seconds, a missing part counts as 0, and hours may pass
// 24: "25:00:00" is 90000.
TEST(ValueTextTest, ParseTimeText) {
  const ParseCase cases[] = {
      {"7:05", ' ', 25500},     {"90", ' ', 90},      {"07.30.15", ' ', 27015}, {"", ' ', 0},
      {":30", ' ', 1800},       {"1:2:3", ' ', 3723}, {"8 Uhr", ' ', 8},        {"12:00", ':', 43200},
      {"25:00:00", ':', 90000}, {"12.30", ':', 12},   {"x:5", ' ', 300},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseTimeText(c.text, c.separator), c.expected) << '"' << c.text << '"';
}

TEST(ValueTextTest, ParseDateText) {
  const ParseCase cases[] = {
      {"31.12.2021", ' ', utcOf(2021, 12, 31)},
      {"1.7.2021", ' ', utcOf(2021, 7, 1)},
      {"31/12/2021", ' ', utcOf(2021, 12, 31)},
      {"31.12.2021", '.', utcOf(2021, 12, 31)},
      {"1.1.1900", ' ', utcOf(1900, 1, 1)},
      // Out of range: day 32 or more, month above 12, year below 1900.
      {"32.1.2021", ' ', 0},
      {"1.13.2021", ' ', 0},
      {"1.1.1899", ' ', 0},
      {"31.12", ' ', 0},
      // A time text goes to the time parser; no separator gives 0.
      {"1:30", ' ', 5400},
      {"20211231", ' ', 0},
      {"", ' ', 0},
      // Days beyond the month carry over as in the C library.
      {"29.2.2021", ' ', utcOf(2021, 3, 1)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseDateText(c.text, c.separator), c.expected) << '"' << c.text << '"';
}

// After a date, a lone number is the hour, not seconds as in a plain time text. A rejected date
// discards the time too, so "32.12.2021 10:00:00" gives 0 and not 36000.
TEST(ValueTextTest, ParseDateTimeText) {
  const ParseCase cases[] = {
      {"31.12.2021 23:59:58", ' ', utcOf(2021, 12, 31, 23, 59, 58)},
      {"01.07.2021 08:05:09", ' ', utcOf(2021, 7, 1, 8, 5, 9)},
      {"01.07.2021", ' ', utcOf(2021, 7, 1)},
      {"01.07.2021 08", ' ', utcOf(2021, 7, 1, 8)},
      {"32.12.2021 10:00:00", ' ', 0},
      {"01.07.1899 10:00:00", ' ', 0},
      {"", ' ', 0},
      {"10:00:00", ' ', 36000},
  };
  for (const auto& c : cases)
    EXPECT_EQ(parseDateTimeText(c.text, c.separator), c.expected) << '"' << c.text << '"';
}

TEST(ValueTextTest, Formats) {
  const std::int64_t t = utcOf(2021, 3, 5, 7, 8, 9);
  EXPECT_EQ(formatTimestamp(t, '/'), "05.03.2021/07:08:09");
  EXPECT_EQ(formatTimestamp(t, ' '), "05.03.2021 07:08:09");
  EXPECT_EQ(formatTimestamp(utcOf(12021, 1, 1), ' '), "01.01.12021 00:00:00");
  EXPECT_EQ(formatTimeText(25500), "07:05:00");
  EXPECT_EQ(formatTimeText(86399), "23:59:59");
  EXPECT_EQ(formatTimeText(t), "07:08:09");
  EXPECT_EQ(formatDateText(utcOf(2021, 12, 31)), "31.12.2021");
  // A local value late in the day keeps its date.
  EXPECT_EQ(formatDateText(utcOf(2021, 12, 31, 23, 30)), "31.12.2021");
  // Dates before 1970 and after 2038 in 64 bits.
  EXPECT_EQ(formatDateText(utcOf(1960, 2, 29)), "29.02.1960");
  EXPECT_EQ(formatDateText(utcOf(2100, 6, 15)), "15.06.2100");
}

// The hours field grows up to 9999. From 10000 hours, 36000000 seconds, a fixed text of nines
// stands in.
TEST(ValueTextTest, FormatDurationText) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "00:00:00"},          {3725, "01:02:05"},       {360000, "100:00:00"},
      {35999999, "9999:59:59"}, {36000000, "9999:99:99"}, {-61, "-00:01:01"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(formatDurationText(seconds), text) << seconds;
}

// The samples include a time in the hour that Europe repeats when summer time ends, and one past
// the 32-bit limit of 2038.
TEST(ValueTextTest, TimestampRoundTrip) {
  for (std::int64_t t : {utcOf(1970, 1, 1), utcOf(2021, 10, 31, 2, 30), utcOf(2040, 2, 29, 23, 59, 59)})
    EXPECT_EQ(parseDateTimeText(formatTimestamp(t, ' '), ' '), t);
}

}  // namespace

/*
 * Pins down how the client reads and writes numbers, dates and times under different separators.
 * Each table pairs a text with its expected result, and nullopt stands for a refused text. The
 * strict and the tolerant number reader run over the same table, so their difference shows row by
 * row.
 */
#include "visuclient/model/ClientFormat.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using visu::ClientFormat;

// The members are the decimal, time and date separators, in this order.
const ClientFormat kComma{',', ':', '.'};
const ClientFormat kPoint{'.', ':', '/'};

TEST(ClientFormat, ReadInteger) {
  // A leading blank is accepted, a trailing one is not. The smallest int is written as -2147483647
  // - 1 because 2147483648 does not fit an int literal.
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"12", 12},
      {" 12", 12},
      {"-5", -5},
      {"+7", 7},
      {"12 ", std::nullopt},
      {"1.5", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483648", -2147483647 - 1},
      {"0x10", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(visu::ReadInteger(text), value) << text;
  EXPECT_EQ(visu::StrToIntDefault("x", 160), 160);
}

TEST(ClientFormat, ReadNumberByTheSeparator) {
  struct Case {
    std::string text;
    const ClientFormat* format;
    std::optional<double> strict;
    std::optional<double> tolerant;
  };
  // The strict reader wants the client's own separator, the tolerant one also takes the other:
  // "21.5" under a comma format is refused by the first and read as 21.5 by the second. Blanks at
  // both ends are allowed here, and "1e999" is refused because it overflows a double.
  const std::vector<Case> cases = {
      {"21,5", &kComma, 21.5, 21.5},
      {"21.5", &kComma, std::nullopt, 21.5},
      {"21.5", &kPoint, 21.5, 21.5},
      {"21,5", &kPoint, std::nullopt, 21.5},
      {"-1,5e2", &kComma, -150.0, -150.0},
      {" 3 ", &kComma, 3.0, 3.0},
      {",5", &kComma, 0.5, 0.5},
      {"1,", &kComma, 1.0, 1.0},
      {",", &kComma, std::nullopt, std::nullopt},
      {"1e", &kComma, std::nullopt, std::nullopt},
      {"inf", &kComma, std::nullopt, std::nullopt},
      {"1e999", &kComma, std::nullopt, std::nullopt},
      {"1.000.5", &kComma, std::nullopt, std::nullopt},  // only the first "." is swapped
      {"", &kComma, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(visu::ReadNumber(c.text, *c.format), c.strict)
        << c.text << " sep " << c.format->DecimalSeparator;
    EXPECT_EQ(visu::ReadNumberTolerant(c.text, *c.format), c.tolerant)
        << c.text << " sep " << c.format->DecimalSeparator;
  }
  // Every point is replaced, but only when the text does not hold the client's separator yet.
  EXPECT_EQ(visu::ToClientSeparator("1.5.2", kComma), "1,5,2");
  EXPECT_EQ(visu::ToClientSeparator("1.5,2", kComma), "1.5,2");  // holds the separator already
  EXPECT_EQ(visu::ToClientSeparator("1,5", kPoint), "1.5");
}

TEST(ClientFormat, Texts) {
  // 3.25 is exact in binary, so it is a true tie and goes to 3,3, while 2.675 is stored slightly
  // lower and goes to 2.67. A negative value that rounds to zero loses its sign.
  EXPECT_EQ(visu::FormatFixed(21.5, 1, kComma), "21,5");
  EXPECT_EQ(visu::FormatFixed(21.5, 2, kPoint), "21.50");
  EXPECT_EQ(visu::FormatFixed(2.4, 0, kComma), "2");
  EXPECT_EQ(visu::FormatFixed(-99999999.0, 1, kComma), "-99999999,0");
  EXPECT_EQ(visu::FormatFixed(1.0, 200, kComma), "1,000000000000000000");  // at most 18 decimals
  EXPECT_EQ(visu::FormatFixed(3.25, 1, kComma), "3,3");                    // halves round away from 0
  EXPECT_EQ(visu::FormatFixed(-3.25, 1, kComma), "-3,3");
  EXPECT_EQ(visu::FormatFixed(9.96, 1, kComma), "10,0");
  EXPECT_EQ(visu::FormatFixed(99.5, 0, kComma), "100");
  EXPECT_EQ(visu::FormatFixed(-0.04, 1, kComma), "0,0");
  EXPECT_EQ(visu::FormatFixed(2.675, 2, kPoint), "2.67");  // 2.67499999... in binary

  // Whole days count from 30.12.1899 and the fraction is the time of day: .5 is noon, .75 is
  // 18:00.
  EXPECT_EQ(visu::FormatDate(45000.5, kComma), "15.03.2023");
  EXPECT_EQ(visu::FormatTime(45000.5, kComma), "12:00:00");
  EXPECT_EQ(visu::FormatDateTime(45000.75, kPoint), "15/03/2023 18:00:00");
  EXPECT_EQ(visu::FormatDate(0, kComma), "30.12.1899");
  EXPECT_EQ(visu::FormatTime(1.0 / 86400 * 3661, kComma), "01:01:01");

  // Results are seconds since midnight: 7:30 is 7 * 3600 + 30 * 60 = 27000. Seconds may be left
  // out, but not after a trailing separator, and 24:00 is already out of range.
  const std::vector<std::pair<std::string, std::optional<int>>> times = {
      {"7:30", 27000},         {"07:30:15", 27015},    {" 23:59:59 ", 86399},
      {"24:00", std::nullopt}, {"7:60", std::nullopt}, {"7", std::nullopt},
      {"7:30:", std::nullopt}, {"7.30", std::nullopt}, {"1:2:3:4", std::nullopt},
  };
  for (const auto& [text, seconds] : times) EXPECT_EQ(visu::ReadTimeOfDay(text, kComma), seconds) << text;
  EXPECT_EQ(visu::ReadTimeOfDay("7.30", ClientFormat{',', '.', '.'}), 27000);
}

}  // namespace

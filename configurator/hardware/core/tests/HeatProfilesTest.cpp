/*
 * Compares the list of temperature differences with a golden file under several locales, and
 * checks that heat profile texts are parsed and written back in one fixed form.
 */
#include "configurator/hardware/core/HeatProfiles.h"

#include <gtest/gtest.h>

#include <clocale>
#include <fstream>
#include <sstream>

namespace hardware {
namespace {

TEST(HeatProfiles, TheDifferencesEqualTheGoldenListUnderAnyLocale) {
  std::ifstream in(ORV_SOURCE_DIR "/configurator/hardware/core/tests/golden/temp_diff_texts.txt");
  std::stringstream golden;
  golden << in.rdbuf();
  // Some of these locales write decimals with a comma and others with a point, so number
  // formatting that follows the locale would change the list.
  for (const char* locale : {"C", "de_DE.UTF-8", "en_US.UTF-8"}) {
    std::setlocale(LC_ALL, locale);
    std::string listed;
    for (const std::string& t : TempDiffTexts()) listed += "[" + t + "]\n";
    EXPECT_EQ(listed, golden.str()) << locale;
    EXPECT_EQ(TempDiffTexts().size(), 62u);
  }
  // The locale belongs to the whole process, so it is put back for the tests that run later.
  std::setlocale(LC_ALL, "C");
}

TEST(HeatProfiles, ReadAndWritten) {
  EXPECT_EQ(FormatHeatProfs(ParseHeatProfs("")), "/;/;/;/;/;/;/;");
  // Entries end at ";" and "/" parts "aus" from "ein". Entries missing at the end stay empty, and
  // writing always fills up to seven.
  HeatProfiles p = ParseHeatProfs("-0,3/+0,2;/;/+0,1;0,0/;");
  EXPECT_EQ(p[0].aus, "-0,3");
  EXPECT_EQ(p[0].ein, "+0,2");
  EXPECT_EQ(p[1].aus, "");
  EXPECT_EQ(p[2].aus, "");  // an entry without "AUS" value keeps its "EIN" value
  EXPECT_EQ(p[2].ein, "+0,1");
  EXPECT_EQ(p[3].aus, "0,0");
  p[4].aus = " ";  // the blank entry chosen: stored empty
  p[4].ein = "-1,0";
  EXPECT_EQ(FormatHeatProfs(p), "-0,3/+0,2;/;/+0,1;0,0/;/-1,0;/;/;");
}

}  // namespace
}  // namespace hardware

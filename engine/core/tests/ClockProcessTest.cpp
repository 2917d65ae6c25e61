// The clock against the real C library under faketime: time zones east and
// west of UTC, the summer-time switches and the holiday calendar.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

constexpr char kBerlin[] = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr char kNewYork[] = "EST5EDT,M3.2.0,M11.1.0";

std::map<std::string, std::string> probe(const char* tz, long long utc, const std::string& args = "") {
  std::ostringstream cmd;
  // ASan must come first among the libraries; faketime preloads its own.
  cmd << "env ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 FAKETIME_FMT=%s TZ='" << tz
      << "' faketime -f " << utc << " " << ORV_BIN_DIR << "/engine_clock_probe " << args << " 2>&1";
  std::map<std::string, std::string> out;
  FILE* p = popen(cmd.str().c_str(), "r");
  if (!p) return out;
  char line[1024];
  while (std::fgets(line, sizeof line, p)) {
    std::string s(line);
    if (!s.empty() && s.back() == '\n') s.pop_back();
    const auto eq = s.find('=');
    out[eq == std::string::npos ? s : s.substr(0, eq)] = eq == std::string::npos ? "" : s.substr(eq + 1);
  }
  out["status"] = std::to_string(pclose(p));
  return out;
}

bool haveFaketime() {
  return std::system("command -v faketime >/dev/null 2>&1") == 0;
}

TEST(ClockProcessTest, SummerTimeSwitchesAtTheLastSundays) {
  ASSERT_TRUE(haveFaketime()) << "the Debian package faketime is needed";
  struct Case {
    long long utc;
    const char* offset;
    const char* summer;
    const char* local;
  };
  const Case cases[] = {
      {1616893199, "3600", "0", "28.03.2021/01:59:59"},  // 2021-03-28 00:59:59 UTC
      {1616893200, "7200", "1", "28.03.2021/03:00:00"},
      {1635641999, "7200", "1", "31.10.2021/02:59:59"},  // 2021-10-31 00:59:59 UTC
      {1635645600, "3600", "0", "31.10.2021/03:00:00"},  // 02:00 UTC
      {1609459200, "3600", "0", "01.01.2021/01:00:00"},
  };
  for (const auto& c : cases) {
    auto out = probe(kBerlin, c.utc);
    EXPECT_EQ(out["status"], "0") << out.begin()->first;
    EXPECT_EQ(out["offset"], c.offset) << c.utc;
    EXPECT_EQ(out["summer"], c.summer) << c.utc;
    EXPECT_EQ(out["local"], c.local) << c.utc;
  }
}

TEST(ClockProcessTest, WestOfUtcKeepsTheLocalDate) {
  ASSERT_TRUE(haveFaketime()) << "the Debian package faketime is needed";
  // 2021-07-01 03:00 UTC is the evening of 30 June in New York.
  auto out = probe(kNewYork, 1625108400);
  EXPECT_EQ(out["offset"], "-14400");
  EXPECT_EQ(out["local"], "30.06.2021/23:00:00");
  EXPECT_EQ(out["today"], "2021-06-30");
  EXPECT_EQ(out["weekday"], "8");
}

TEST(ClockProcessTest, HolidaysOfTheCurrentYear) {
  ASSERT_TRUE(haveFaketime()) << "the Debian package faketime is needed";
  // 2021-12-25 10:00 UTC, a Saturday and Christmas Day.
  auto out = probe(kBerlin, 1640426400, "'W1;XX;NJ'");
  EXPECT_EQ(out["holidays"], "2021-12-25;2021-01-01;");
  EXPECT_EQ(out["today"], "2021-12-25");
  EXPECT_EQ(out["weekday"], "64");
  EXPECT_NE(out["calendar"].find(";RM=2021-02-15;KF=2021-04-02;OM=2021-04-05;"), std::string::npos)
      << out["calendar"];

  out = probe(kBerlin, 1640426400, "'NJ' ''");
  EXPECT_EQ(out["weekday"], "1");
  // 2021-07-08 in a free-day range.
  out = probe(kBerlin, 1625738400, "'' '2021-07-01 -> 2021-07-15;'");
  EXPECT_EQ(out["today"], "2021-07-08");
  EXPECT_EQ(out["weekday"], "64");
  // New Year's Eve 23:30 UTC is already the next year in Berlin.
  out = probe(kBerlin, 1640993400, "'NJ'");
  EXPECT_EQ(out["today"], "2022-01-01");
  EXPECT_EQ(out["holidays"], "2022-01-01;");
  EXPECT_EQ(out["weekday"], "64");
}

}  // namespace

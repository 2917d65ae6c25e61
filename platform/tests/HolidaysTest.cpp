/*
 * Follows holiday data through its stages: a year becomes a calendar string of code and date
 * pairs, chosen codes turn that into a list of dates, and a day is then tested against such a list
 * and the free ranges. All stages exchange plain text, so separators and malformed pieces are part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include "platform/Holidays.h"

using namespace platform;

namespace {

TEST(HolidaysTest, CalendarOf2021) {
  // Easter 2021 is 4 April, and the moving feasts hang on it: KF is 2 days before, OM 1 day after,
  // HF 39, PM 50 and FL 60 days after.
  EXPECT_EQ(buildHolidayCalendar(2021),
            ";NJ=2021-01-01;HDK=2021-01-06;RM=2021-02-15;KF=2021-04-02;OM=2021-04-05;"
            "M1=2021-05-01;HF=2021-05-13;PM=2021-05-24;FL=2021-06-03;J17=2021-06-17;"
            "MH=2021-08-15;DE=2021-10-03;RT=2021-10-31;AH=2021-11-01;BB=2021-11-17;"
            "HA=2021-12-24;W1=2021-12-25;W2=2021-12-26;SI=2021-12-31;");
}

TEST(HolidaysTest, MovingFeastsOfOtherYears) {
  struct Case {
    int year, easterMonth, easterDay;
    const char* rm;  // Easter - 48 days, across February's end
    const char* bb;
  };
  // In 2024, 48 days back from 31 March pass 29 February and give the 12th. BB is a Wednesday,
  // here between 17 and 22 November.
  const Case cases[] = {
      {2024, 3, 31, "RM=2024-02-12;", "BB=2024-11-20;"},  // leap year
      {2025, 4, 20, "RM=2025-03-03;", "BB=2025-11-19;"},
      {2023, 4, 9, "RM=2023-02-20;", "BB=2023-11-22;"},  // 22 November is a Wednesday
      {2000, 4, 23, "RM=2000-03-06;", "BB=2000-11-22;"},
      {2038, 4, 25, "RM=2038-03-08;", "BB=2038-11-17;"},
      {2285, 3, 22, "RM=2285-02-02;", "BB=2285-11-18;"},  // earliest possible Easter
  };
  for (const auto& c : cases) {
    const DateParts e = easterSunday(c.year);
    EXPECT_EQ(e.month, c.easterMonth) << c.year;
    EXPECT_EQ(e.day, c.easterDay) << c.year;
    // Weekday 0 is Sunday.
    EXPECT_EQ(e.weekday, 0) << c.year;
    const std::string cal = buildHolidayCalendar(c.year);
    EXPECT_NE(cal.find(c.rm), std::string::npos) << cal;
    EXPECT_NE(cal.find(c.bb), std::string::npos) << cal;
  }
}

TEST(HolidaysTest, SelectPublicHolidays) {
  const std::string cal = buildHolidayCalendar(2021);
  // Dates come in the order of the codes, not of the calendar. Unknown and empty codes are
  // skipped, and "1" must not match the end of M1 or W1.
  const std::pair<const char*, const char*> cases[] = {
      {"W1;XX;NJ", "2021-12-25;2021-01-01;"},
      {"NJ;;HDK;", "2021-01-01;2021-01-06;"},
      {"J17", "2021-06-17;"},
      {"1", ""},
      {"", ""},
  };
  for (const auto& [codes, dates] : cases) EXPECT_EQ(selectPublicHolidays(codes, cal), dates) << codes;
}

TEST(HolidaysTest, FreeDays) {
  const char* range = "2021-07-01 -> 2021-07-15;";
  const char* twoRanges = "2021-01-01 -> 2021-01-03;2021-07-01 -> 2021-07-15;";
  struct Case {
    const char* today;
    const char* holidays;
    const char* freeDays;
    bool free;
  };
  // Both ends of a range are free days. A malformed entry is passed over and the next one still
  // counts, a single date may stand in place of a range, and an empty day is not free.
  const Case cases[] = {
      {"2021-07-01", "", range, true},
      {"2021-07-08", "", range, true},
      {"2021-07-15", "", range, true},
      {"2021-07-16", "", range, false},
      {"2021-06-30", "", range, false},
      {"2021-07-10", "", twoRanges, true},
      {"2021-01-02", "", twoRanges, true},
      {"2021-01-04", "", twoRanges, false},
      {"2021-07-08", "", "x -> y;2021-07-01 -> 2021-07-15;", true},
      {"2021-07-08", "", "2021-07-01 -> 2021", false},
      {"2021-12-25", "2021-12-25;2021-01-01;", "", true},
      {"2021-12-24", "2021-12-25;2021-01-01;", "2021-12-24;", true},
      {"2021-12-23", "2021-12-25;", "2021-12-24;", false},
      {"", "2021-12-25;", range, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(isFreeDay(c.today, c.holidays, c.freeDays), c.free) << c.today << " / " << c.freeDays;
}

}  // namespace

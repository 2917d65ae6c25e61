// Built-in functions and object tests, read into variables of each type.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/ValueText.h"
#include "engine/core/interp/SunTimes.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Object indexes go into the hex code text as decimals in braces, so index 12 becomes "{12}";
// runCode receives them in this form.
std::string ref(std::int32_t i) {
  return "{" + std::to_string(i) + "}";
}

// One house with one variable per value type: whole number, text, real, time and boolean. A test
// puts a function's code on the right of an assignment to one of these variables, runs it, and
// reads the result back, so one function can be checked in each form it converts to. The default
// clock is Monday 17 June 2024, 08:00 UTC, which the functions see as 10:00 local summer time.
class Functions : public ::testing::Test {
 protected:
  explicit Functions(std::int64_t utc = utcOf(2024, 6, 17, 8, 0, 0)) : house(utc) {
    i = house.addVariable("I", ValueRecord::integer(0));
    s = house.addVariable("S", ValueRecord::textValue(""));
    r = house.addVariable("R", ValueRecord::realValue(0));
    z = house.addVariable("Z", ValueRecord::time(0));
    b = house.addVariable("B", ValueRecord::boolean(false));
  }
  // Each call adds another variable under the same name "#t". The tests address these variables by
  // the returned index, so the repeated name does not matter.
  std::int32_t text(const std::string& value) {
    return house.addVariable("#t", ValueRecord::textValue(value));
  }
  // Wraps the code as a complete statement: target reference, A9, the expression, FF as the end.
  // The return value is the result of the run; these tests expect 1 when the assignment is carried
  // out and -102 when the function has no value to give.
  int assign(std::int32_t target, const std::string& code) {
    return house.runCode("B0 01 08 " + ref(target) + " A9 " + code + " FF");
  }
  const ValueRecord& value(std::int32_t v) { return house.var(v).value; }
  // Each code assigned to its target gives the expected value.
  void expectAssignments(const std::vector<std::tuple<std::string, std::int32_t, ValueRecord>>& cases) {
    // Cases run in order in the same house, so a target still holds the previous case's value when
    // the next one starts. A run that does not return 1 ends the whole table, while a wrong value
    // is reported and the next case still runs.
    for (const auto& [code, target, expected] : cases) {
      ASSERT_EQ(assign(target, code), 1) << code;
      EXPECT_EQ(value(target), expected) << code;
    }
  }

  House house;
  std::int32_t i = -1, s = -1, r = -1, z = -1, b = -1;
};

TEST_F(Functions, ClockAndCalendar) {
  // The target type picks the form: weekday code 0A is 1 in a number and "Montag" in a text, and
  // 10:00:00 is 36000 seconds in a time. Day of the year counts from zero: January to May 2024
  // have 152 days, so 17 June is the 169th day and gives 168. The last row multiplies the hour by
  // two, 10 * 2 = 20.
  const std::vector<std::tuple<std::string, std::int32_t, ValueRecord>> cases = {
      {"01 64 01 0A", i, ValueRecord::integer(1)},
      {"01 64 01 0A", s, ValueRecord::textValue("Montag")},
      {"01 64 01 04", i, ValueRecord::integer(17)},
      {"01 64 01 05", s, ValueRecord::textValue("6")},
      {"01 64 01 06", i, ValueRecord::integer(2024)},
      {"01 64 01 07", i, ValueRecord::integer(10)},
      {"01 64 01 08", i, ValueRecord::integer(0)},
      {"01 64 01 0B", i, ValueRecord::integer(168)},
      {"01 64 01 01", s, ValueRecord::textValue("10:00:00")},
      {"01 64 01 01", z, ValueRecord::time(36000)},
      {"01 64 01 03", s, ValueRecord::textValue("17.06.2024")},
      {"01 64 01 0C", s, ValueRecord::textValue("17.06.2024 10:00:00")},
      {"1E 01 64 01 07 2A 01 01 02 1F", i, ValueRecord::integer(20)},
  };
  expectAssignments(cases);
}

// Away from the full hour, each field of the clock shows: the hour is local
// (UTC+2), minutes and seconds are the clock's own.
class AfternoonFunctions : public Functions {
 protected:
  AfternoonFunctions() : Functions(utcOf(2024, 6, 17, 13, 37, 45)) {}
};

TEST_F(AfternoonFunctions, ClockFieldsAwayFromTheFullHour) {
  // Hour 15, minute 37 and second 45 all differ, so a mix-up of fields shows here, which the zeros
  // of 10:00:00 would hide.
  const std::vector<std::tuple<std::string, std::int32_t, ValueRecord>> cases = {
      {"01 64 01 07", i, ValueRecord::integer(15)},
      {"01 64 01 08", i, ValueRecord::integer(37)},
      {"01 64 01 09", i, ValueRecord::integer(45)},
      {"01 64 01 01", s, ValueRecord::textValue("15:37:45")},
      {"01 64 01 0C", s, ValueRecord::textValue("17.06.2024 15:37:45")},
  };
  expectAssignments(cases);
}

// 16 June 2024, the day before the base fixture's Monday, at the same time of day.
class SundayFunctions : public Functions {
 protected:
  SundayFunctions() : Functions(utcOf(2024, 6, 16, 8, 0, 0)) {}
};

TEST_F(SundayFunctions, DayOfWeekIsZeroOnASunday) {
  ASSERT_EQ(assign(i, "01 64 01 0A"), 1);
  EXPECT_EQ(value(i).number, 0);
  ASSERT_EQ(assign(s, "01 64 01 0A"), 1);
  EXPECT_EQ(value(s).text, "Sonntag");
  ASSERT_EQ(assign(b, "01 64 01 13"), 1);
  EXPECT_EQ(value(b).number, 1);
}

TEST_F(Functions, TextFunctions) {
  // Umlauts are single Windows-1252 bytes, such as FC for a small u umlaut, so left, right and
  // part count one character per byte.
  const std::int32_t abc = text("ABCDEF"), cd = text("CD"), none = text("XY"), mark = text("a<bc>d"),
                     lt = text("<"), gt = text(">"), list = text("rot;gelb;gr\xFCn"), umlaut = text("T\xFCr"),
                     fuehrer = text("\xC4pfel");
  // Builds a text function call with its parameters between 28 and 29, separated by 2C, the ASCII
  // codes of brackets and comma. The outer 1E and 1F make it a text expression, which changes what
  // a missing value does, as the marker test below shows.
  auto call = [&](const std::string& a1, const std::vector<std::string>& params) {
    std::string c = "1E 01 64 06 " + a1 + " 28";
    for (std::size_t k = 0; k < params.size(); ++k) c += (k ? " 2C " : " ") + params[k];
    return c + " 29 1F";
  };
  auto v = [&](std::int32_t x) { return "01 08 " + ref(x); };
  // Positions count from 1, and a start of 0 acts like 1, so (0, 2) gives "AB". A part without a
  // length runs to the end, but a length of 0 gives an empty text. Field 4 of a three-field list
  // is empty. Without an end marker the text between markers runs on to the end, "bc>d". Replacing
  // without a replacement removes the match, so "ABCDEF" without "CD" is "ABEF".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {call("02", {v(abc), "01 01 02"}), "AB"},
      {call("03", {v(abc), "01 01 02"}), "EF"},
      {call("04", {v(abc), "01 01 02", "01 01 03"}), "BCD"},
      {call("04", {v(abc), "01 01 00", "01 01 02"}), "AB"},
      {call("04", {v(abc), "01 01 05"}), "EF"},
      {call("04", {v(abc), "01 01 02", "01 01 00"}), ""},
      {call("05", {v(list), "01 01 02"}), "gelb"},
      {call("05", {v(list), "01 01 04"}), ""},
      {call("06", {v(mark), v(lt), v(gt)}), "bc"},
      {call("06", {v(mark), v(lt)}), "bc>d"},
      {call("07", {v(umlaut)}), "T\xDCR"},
      {call("08", {v(fuehrer)}), "\xE4pfel"},
      {call("10", {v(abc), v(cd), v(none)}), "ABXYEF"},
      {call("10", {v(abc), v(cd)}), "ABEF"},
  };
  for (const auto& [code, expected] : cases) {
    ASSERT_EQ(assign(s, code), 1) << code;
    EXPECT_EQ(value(s).text, expected) << code;
  }
  // A start marker that does not occur gives no value: the assignment fails.
  const std::string between = call("06", {v(mark), v(none)});
  // Cuts three characters from each end, "1E " and " 1F", leaving the bare function call. Only in
  // this bare form does the missing value reach the assignment and fail it.
  EXPECT_EQ(assign(s, between.substr(3, between.size() - 6)), -102);
  ASSERT_EQ(assign(s, between), 1);  // inside a text expression it adds nothing
  EXPECT_EQ(value(s).text, "");
  // The position of a found text counts from 1: "CD" starts at 3 in "ABCDEF", and a text found in
  // itself gives 1. With the reference to index 999 as the search text the result is 0, and the
  // run still succeeds.
  ASSERT_EQ(assign(i, "1E 01 64 01 51 28 " + v(abc) + " 2C " + v(cd) + " 29 1F"), 1);
  EXPECT_EQ(value(i).number, 3);
  ASSERT_EQ(assign(i, "1E 01 64 01 51 28 " + v(abc) + " 2C " + v(abc) + " 29 1F"), 1);
  EXPECT_EQ(value(i).number, 1);
  ASSERT_EQ(assign(i, "1E 01 64 01 51 28 " + v(abc) + " 2C 01 08 {999} 29 1F"), 1);
  EXPECT_EQ(value(i).number, 0);
  ASSERT_EQ(assign(i, "1E 01 64 01 54 28 " + v(abc) + " 29 1F"), 1);
  EXPECT_EQ(value(i).number, 6);
  // Here the parameter is an object reference, introduced by 04 instead of 01, and the result is
  // the name of the house's macro.
  ASSERT_EQ(assign(s, "1E 01 64 06 22 28 04 08 " + ref(house.macro) + " 29 1F"), 1);
  EXPECT_EQ(value(s).text, "M");
}

// The parameter 3C is 60, so the possible results are 0, 5, 10 and so on up to 60, thirteen values
// in all. Collecting 200 draws in a set and asking for more than five different ones shows that
// the result varies, without fixing any particular draw.
TEST_F(Functions, RandomTimeIsAMultipleOfFiveWithinTheSpan) {
  std::set<std::int64_t> seen;
  for (int k = 0; k < 200; ++k) {
    ASSERT_EQ(assign(z, "1E 01 64 01 12 28 01 01 3C 29 1F"), 1);
    seen.insert(value(z).number);
  }
  for (std::int64_t x : seen) {
    EXPECT_EQ(x % 5, 0) << x;
    EXPECT_LE(x, 60);
    EXPECT_GE(x, 0);
  }
  EXPECT_GT(seen.size(), 5u);
}

TEST_F(Functions, PeriodSinceTheLastChangeAndDeviceTests) {
  const std::int32_t lamp = house.addObject("LAMPE", ValueRecord::boolean(false));
  const std::int32_t ic = house.addVariable("LAMPE.IC", ValueRecord::dateTime(0), lamp);
  // The period function finds the time of the last change through this pointer into the house's
  // variables. The variable is set 90 seconds before the house's local time, which then reads as
  // 90, as "00:01:30" or as 90.0, depending on the target.
  house.obj(lamp).changeTimeVar = &house.var(ic);
  house.var(ic).value.number = house.interp().localNow() - 90;
  ASSERT_EQ(assign(z, "01 64 01 10 28 04 08 " + ref(lamp) + " 29"), 1);
  EXPECT_EQ(value(z).number, 90);
  ASSERT_EQ(assign(s, "01 64 01 10 28 04 08 " + ref(lamp) + " 29"), 1);
  EXPECT_EQ(value(s).text, "00:01:30");
  ASSERT_EQ(assign(r, "01 64 01 10 28 04 08 " + ref(lamp) + " 29"), 1);
  EXPECT_EQ(value(r).real, 90.0);
  house.obj(lamp).changeTimeVar = nullptr;  // no value without the variable
  EXPECT_EQ(assign(z, "01 64 01 10 28 04 08 " + ref(lamp) + " 29"), -102);
  house.obj(lamp).changeTimeVar = &house.var(ic);

  const std::string lowBat = "01 69 01 07 28 04 08 " + ref(lamp) + " 29";
  // Set to 1 first, so the 0 read afterwards must have been written by the test of an object
  // without a device.
  house.var(b).value.number = 1;
  ASSERT_EQ(assign(b, lowBat), 1);
  EXPECT_EQ(value(b).number, 0);  // no device
  house.obj(lamp).device = std::make_unique<DeviceRecord>();
  // With error flags of 4, test 07 answers yes and test 08 answers no, so the two look at
  // different flags.
  house.obj(lamp).device->errorFlags = 4;
  ASSERT_EQ(assign(b, lowBat), 1);
  EXPECT_EQ(value(b).number, 1);
  ASSERT_EQ(assign(b, "01 69 01 08 28 04 08 " + ref(lamp) + " 29"), 1);
  EXPECT_EQ(value(b).number, 0);
  house.obj(lamp).valueChanged = 1;
  // Object tests also take their object directly after the function code, without the 28 and 29
  // around it.
  ASSERT_EQ(assign(b, "01 69 01 01 04 08 " + ref(lamp)), 1);
  EXPECT_EQ(value(b).number, 1);
  ASSERT_EQ(assign(i, "01 64 01 14 04 08 " + ref(lamp)), 1);
  EXPECT_EQ(value(i).number, 0);
}

TEST_F(Functions, FileExistsStaysInTheWriteFolder) {
  house.enableFiles();
  { std::ofstream(house.dir.prefix() + "da.txt") << "x"; }
  // On a Linux machine /etc/passwd does exist, so its false answer comes from lying outside the
  // write folder, not from a missing file.
  for (const auto& [name, expected] : std::vector<std::pair<std::string, bool>>{
           {"da.txt", true}, {"weg.txt", false}, {"/etc/passwd", false}, {"../da.txt", false}}) {
    const std::int32_t n = text(name);
    ASSERT_EQ(assign(b, "01 69 01 05 28 01 08 " + ref(n) + " 29"), 1) << name;
    EXPECT_EQ(value(b).number != 0, expected) << name;
  }
}

TEST_F(Functions, DewPointAndSunTimes) {
  // Parameters 14 and 32 are hexadecimal for 20 degrees and 50 percent humidity; the dew point of
  // about 9.26 degrees is compared with a small tolerance.
  ASSERT_EQ(assign(r, "1E 01 64 01 15 28 01 01 14 2C 01 01 32 29 1F"), 1);
  EXPECT_NEAR(value(r).real, 9.26, 0.05);
  // 17 June 2024 at the default place, with the earliest sunset of the settings.
  house.tables.settings.sunsetEarliest = 21 * 3600 + 45 * 60;
  ASSERT_EQ(assign(s, "01 64 01 20"), 1);
  EXPECT_EQ(value(s).text, "05:08:00");
  ASSERT_EQ(assign(z, "01 64 01 21"), 1);
  EXPECT_EQ(value(z).number, 21 * 3600 + 45 * 60);
}

struct SunCase {
  int year, month, day;
  bool summer;
  int kind;
  // In minutes: 30 moves a sunrise of 05:09 to 05:39.
  int shift;
  // Seconds since midnight, where 0 means no limit.
  std::int64_t earliest, latest;
  double latitude;
  std::int64_t expected;
};

TEST(SunTimes, RiseAndSetAtTheDefaultPlace) {
  auto hm = [](int h, int m) { return static_cast<std::int64_t>(h * 3600 + m * 60); };
  // Longitude is fixed at 10 degrees east in the call below. An earliest time of 06:30 lifts the
  // 05:09 sunrise, and a latest time of 21:00 cuts the 21:31 sunset. At latitude 80 in December
  // the sun does not rise, and the result is noon.
  const std::vector<SunCase> cases = {
      {2024, 6, 21, true, kSunrise, 0, 0, 0, 50.0, hm(5, 9)},
      {2024, 6, 21, true, kSunset, 0, 0, 0, 50.0, hm(21, 31)},
      {2024, 12, 21, false, kSunrise, 0, 0, 0, 50.0, hm(8, 14)},
      {2024, 12, 21, false, kSunset, 0, 0, 0, 50.0, hm(16, 19)},
      {2024, 6, 21, true, kSunrise, 0, hm(6, 30), 0, 50.0, hm(6, 30)},
      {2024, 6, 21, true, kSunrise, 30, 0, 0, 50.0, hm(5, 39)},
      {2024, 6, 21, true, kSunset, 0, 0, hm(21, 0), 50.0, hm(21, 0)},
      {2024, 12, 21, false, kSunrise, 0, 0, 0, 80.0, hm(12, 0)},  // polar night
  };
  for (const SunCase& c : cases) {
    const std::int64_t date = engine::localDateValue(c.day, c.month, c.year);
    EXPECT_EQ(computeSunTimes(c.kind, date, c.summer, 10.0, c.latitude, c.shift, c.earliest, c.latest),
              c.expected)
        << c.year << "-" << c.month << "-" << c.day << " kind " << c.kind;
  }
}

}  // namespace
}  // namespace engine::interp::testing

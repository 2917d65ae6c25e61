/*
 * Checks how value ranges are read out of statement lists and sorted, and how units, addresses and
 * stored values follow from a sensor's type. The range test feeds the reader with sections from
 * the statement editor's own writer, so the two must agree on the text format. The other tests
 * call small functions with device codes and compare the results.
 */
#include "configurator/hardware/core/AnalogSensorRanges.h"

#include <gtest/gtest.h>

#include "configurator/logic/core/StatementLines.h"
#include "format/StatementMarks.h"

namespace hardware {
namespace {

// One range section for the object "Temp", holding a single marked statement as its body.
std::vector<std::string> section(const std::string& from, const std::string& to) {
  return logic::BuildRangeSection("Temp", from, to, {std::string(format::AnwMark) + "Makro aufrufen Heizen"});
}

TEST(AnalogSensorRanges, SectionsWrittenByTheStatementEditorReadBackSorted) {
  // An ordinary statement ahead of the sections; the reader must pass over it, which is why three
  // ranges are expected and not four.
  std::vector<std::string> list = {std::string(format::AnwMark) + "Makro aufrufen X"};
  for (const auto& [from, to] : {std::pair{"20,0", "30,0"}, {"0,0", "10,0"}, {"10,0", "20,0"}}) {
    const auto s = section(from, to);
    list.insert(list.end(), s.begin(), s.end());
  }
  std::vector<ValueRange> r = ReadValueRanges(list);
  ASSERT_EQ(r.size(), 3u);
  // Reading keeps the order of the list, here 20 before 0; sorting is a separate step for the
  // caller.
  EXPECT_EQ(r[0].from, "20,0");
  EXPECT_EQ(r[0].to, "30,0");
  SortValueRanges(r);
  EXPECT_EQ(r[0].from, "0,0");
  EXPECT_EQ(r[1].from, "10,0");
  EXPECT_EQ(r[2].from, "20,0");
  EXPECT_EQ(r[2].to, "30,0");
}

TEST(AnalogSensorRanges, TextsThatAreNoNumbersStayInPlace) {
  std::vector<ValueRange> r = {{"5", "6"}, {"abc", "1"}, {"1", "2"}, {"0", "1"}};
  SortValueRanges(r);
  // "abc" cannot be compared and divides the list. The 5 stays in front although it is greater
  // than 0 and 1, and just the two ranges behind "abc" change places.
  EXPECT_EQ(r[0].from, "5");
  EXPECT_EQ(r[1].from, "abc");
  EXPECT_EQ(r[2].from, "0");
  EXPECT_EQ(r[3].from, "1");
}

TEST(AnalogSensorRanges, UnitsByValueType) {
  EXPECT_EQ(ValueUnit("TEMPERATURE", false),
            "\xB0"
            "C");
  EXPECT_EQ(ValueUnit("SUNSHINEDURATION", false), "Stunden");
  EXPECT_EQ(ValueUnit("VOLTAGE", false), "V");
  // Some units appear only when the flag is set, so the same type gives an empty text here and kWh
  // in the next check.
  EXPECT_EQ(ValueUnit("ENKWH", false), "");
  EXPECT_EQ(ValueUnit("ENKWH", true), "kWh");
  EXPECT_EQ(ValueUnit("WATCBM", true), "cbm");
  EXPECT_EQ(ValueUnit("RAIN_COUNTER", true), "l/m2");
  EXPECT_EQ(ValueUnit("STATE", true), "");
}

TEST(AnalogSensorRanges, FhzAddresses) {
  // The type sets the base of the number: 70 + 1 gives WS71 and 10 + 3 gives WS13, with blanks
  // around the input ignored. An empty address for 2930 still yields WS11.
  EXPECT_EQ(WeatherAddress(2910, "1"), "WS71");
  EXPECT_EQ(WeatherAddress(2920, " 3 "), "WS13");
  EXPECT_EQ(WeatherAddress(2930, ""), "WS11");
  EXPECT_EQ(WeatherAddress(2901, "5"), "WS5");
  // Stored in hex, shown in decimal: 1A2B is 4096 + 2560 + 32 + 11 = 6699.
  EXPECT_EQ(ShownFhzAddress(2703, "1A2B"), "6699");
  EXPECT_EQ(ShownFhzAddress(2750, "1A2B"), "1A2B");
  EXPECT_EQ(StoredFhzAddress(2703, "6699", "0"), "1A2B");
  // An input that is no number keeps the old address, passed as the last argument.
  EXPECT_EQ(StoredFhzAddress(2703, "x", "1A2B"), "1A2B");
  EXPECT_EQ(StoredFhzAddress(2755, "7", "1"), "7");
  EXPECT_EQ(PaddedEsAddress(2755, "7"), "07");
  EXPECT_EQ(PaddedEsAddress(2770, "7"), "7");
}

TEST(AnalogSensorRanges, ValuesStoredOnOKAndTheRainCounter) {
  double v = 5;
  // The result tells whether a value is to be stored, and v receives it. Types 2755 and 2766 put
  // fixed values there and ignore the 9; 2765 takes it over.
  EXPECT_TRUE(AllValOnOK(2755, 9, v));
  EXPECT_EQ(v, 1000);
  EXPECT_TRUE(AllValOnOK(2765, 9, v));
  EXPECT_EQ(v, 9);
  EXPECT_TRUE(AllValOnOK(2766, 9, v));
  EXPECT_EQ(v, 100);
  EXPECT_FALSE(AllValOnOK(2750, 9, v));
  // Zero is replaced by the default of 75, and fractions are cut to a whole number.
  EXPECT_EQ(CounterConstant(0), 75);
  EXPECT_EQ(CounterConstant(120.4), 120);
  model::TDevice d;
  StoreRainMillilitres(d, 295);
  EXPECT_EQ(d.IData, std::vector<int>{295});
  EXPECT_EQ(d.IDataCount, 1);
}

}  // namespace
}  // namespace hardware

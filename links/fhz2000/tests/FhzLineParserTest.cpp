/*
 * Feeds received lines to FhzLineParser and compares the resulting events, rendered as short
 * strings, with tables. The caller passes the time in milliseconds, so the tests choose exact gaps
 * for repeated lines and for values split over two lines. Both depend on what the parser remembers
 * between calls, which is why most cases start with a new one. The last test covers
 * FhzLineAssembler, which cuts blocks of bytes into such lines.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "links/fhz2000/FhzLineAssembler.h"
#include "links/fhz2000/FhzLineParser.h"

namespace links::fhz {
namespace {

// "road address key type value": road T target, E engine by its gate, A
// engine always.
std::string show(const FhzEvent& e) {
  // %g drops trailing zeros, so an expected 21 also stands for 21.0.
  const LinkEvent& v = e.event;
  char value[64];
  if (v.type == 'F')
    std::snprintf(value, sizeof value, "%g", v.realValue);
  else if (v.type == 'I')
    std::snprintf(value, sizeof value, "%d", v.intValue);
  else
    std::snprintf(value, sizeof value, "%s", v.textValue.c_str());
  const char road = e.road == Road::Target ? 'T' : e.road == Road::Engine ? 'E' : 'A';
  return std::string(1, road) + " " + v.address + " " + v.key + " " + v.type + " " + value;
}

std::vector<std::string> shown(const FhzEvents& events) {
  std::vector<std::string> out;
  for (const auto& e : events) out.push_back(show(e));
  return out;
}

// In "fs12340111" the address is 123401 and the command 0x11, which is 17. FHT temperatures in one
// line count half degrees: 0x29 is 41, so 20.5.
TEST(FhzLineParserTest, EveryLineKindGivesItsEvents) {
  const std::string zeros(14, '0');
  // The hm and em lines end in the XOR of their preceding bytes: 12^34^00^15^52^43 is 22, so the
  // same line ending in 23 gives nothing. The em counters have their low byte first: 3412 is
  // 0x1234, or 4660.
  struct Case {
    // The ks digits arrive lowest first: 512 is 21.5 degrees, 36 is 63 percent and 421 is a wind
    // of 12.4. The rain counter A10 is hexadecimal 01A, or 26.
    std::string line;
    // For es device type 01 the energy is the count divided by the constant at the end: 07D0 over
    // 03E8 is 2000 / 1000 = 2. A constant of 0 leaves out ENKWH but still reports the other
    // values.
    std::vector<std::string> events;
  } cases[] = {
      {"fs12340111", {"T 123401 FS20 I 17", "E 123401 FS20 I 17"}},
      {"fs12340218", {"T 123402 FS20 I 0", "E 123402 FS20 I 0"}},
      {"fs123403F0", {"T 123403 FS20 I 16", "E 123403 FS20 I 16"}},
      {"fs123404", {}},
      {"fs1234ZZ11", {}},
      {"fh123400B680", {"A 1234 FHTVPOS I 50"}},
      {"fh1234000080", {}},
      {"fh12343E0001", {"A 1234 FHTMODE I 1"}},
      {"fh1234410029", {"A 1234 SETPOINT F 20.5"}},
      {"fh1234440001", {"A 1234 LOWBAT I 0", "A 1234 WINOPEN I 1"}},
      {"fh1234440002", {"A 1234 WINOPEN I 2"}},
      {"fh123482002B", {"A 1234 FHTCOMFTEMP F 21"}},
      {"fh1234840022", {"A 1234 FHTLOWTEMP F 17"}},
      {"fh12344300", {}},
      {"hm12340015524322", {"E 1234 TEMPERATURE F 21.5", "E 1234 HUMIDITYF F 43.5"}},
      {"hm12340015524323", {}},
      {"hm12346201000045", {"T 1234 INSTHMS I 2", "E 1234 LOWBAT I 1", "E 1234 STATE I 1"}},
      {"hm567881150200B8", {"E 5678 TEMPERATURE F -21.5"}},
      {"ks7251236421A10",
       {"E WS70 TEMPERATURE F 21.5", "E WS70 HUMIDITY I 63", "E WS70 RAINING I 1", "E WS70 WIND_SPEED F 12.4",
        "E WS70 RAIN_COUNTER F 26"}},
      {"ks7551236421A10",
       {"E WS71 TEMPERATURE F 21.5", "E WS71 HUMIDITY I 63", "E WS71 RAINING I 0",
        "E WS71 WIND_SPEED F 112.4", "E WS71 RAIN_COUNTER F 26"}},
      {"ks11512364", {"E WS12 TEMPERATURE F 21.5", "E WS12 HUMIDITYF F 46.3"}},
      {"ks19512364", {"E WS12 TEMPERATURE F -21.5", "E WS12 HUMIDITYF F 46.3"}},
      {"es00ABCD02"
       "8000" +
           zeros +
           "0003E8"
           "00000A",
       {"T ABCD INST-ES-DEV I 2", "E ABCD LOWBAT I 0", "E ABCD ENKWH F 1", "E ABCD TIMETOT I 100"}},
      {"es00ABCD01000000"
       "07D0"
       "0000"
       "000064"
       "03E8",
       {"T ABCD INST-ES-DEV I 1", "E ABCD ENKWH F 2", "E ABCD TIMETOT I 1000", "E ABCD CCONST I 1000"}},
      {"es00ABCD03000000"
       "07D0"
       "0000"
       "000064"
       "03E8",
       {"T ABCD INST-ES-DEV I 3", "E ABCD ENGAS F 200", "E ABCD TIMETOT I 1000", "E ABCD CCONST I 1000"}},
      {"es00ABCD01000000"
       "07D0"
       "0000"
       "000064"
       "0000",
       {"T ABCD INST-ES-DEV I 1", "E ABCD TIMETOT I 1000", "E ABCD CCONST I 0"}},
      {"em01050034121000FF00CD",
       {"T 05 INST-EM-DEV I 1", "E 05 ENKWH F 4660", "E 05 ENKWHAV F 16", "E 05 ENKWHMAX F 255"}},
      {"em03070001000200030004",
       {"T 07 INST-EM-DEV I 3", "E 07 ENGAS F 1", "E 07 ENGASAV F 2", "E 07 ENGASMAX F 3"}},
      {"em01050034121000FF00CE", {}},
      {"xx1234", {}},
      {"ks7", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new parser for each row keeps a remembered line or half a pair from reaching the next row.
    FhzLineParser parser;
    EXPECT_EQ(shown(parser.parse(c.line, 0)), c.events);
  }
  FhzLineParser parser;
  // The limit includes the six address digits: 6 + 56 is exactly 62.
  EXPECT_EQ(parser.parse("fs123401" + std::string(56, '1'), 0).size(), 2u);
  EXPECT_TRUE(parser.parse("fs123401" + std::string(57, '1'), 0).empty());  // data above 62 characters
}

TEST(FhzLineParserTest, RepeatedFs20LinesWithin450MsCountOnce) {
  FhzLineParser p;
  EXPECT_EQ(p.parse("fs12340111", 1000).size(), 2u);
  // 449 ms after the first line the repeat is swallowed.
  EXPECT_EQ(p.parse("fs12340111", 1449).size(), 0u);
  // 1899 is 899 ms after the accepted line at 1000 and 450 ms after the swallowed one at 1449, so
  // it counts by either measure.
  EXPECT_EQ(p.parse("fs12340111", 1899).size(), 2u);  // 450 ms after the last accepted one
  EXPECT_EQ(p.parse("fs12340100", 1900).size(), 2u);
  // The same text was accepted 2 ms earlier, but another command came between: a repeat is judged
  // against the latest line, not against a history.
  EXPECT_EQ(p.parse("fs12340111", 1901).size(), 2u);
}

TEST(FhzLineParserTest, FhtPairsCountWithinASecondFromTheSameDevice) {
  // The temperature pair sends its low byte first: 2C is 44, plus 1 * 256 is 300 tenths, or 30
  // degrees. The FHTKOFFER pair sends the high byte first: 12 and 34 make 0x1234, or 4660. A gap
  // of 999 ms still joins, 1000 ms does not.
  struct Case {
    const char* first;
    std::int64_t gap;
    const char* second;
    std::vector<std::string> events;
  } cases[] = {
      // Tenths of a degree: low byte, then high byte worth 256.
      {"fh123442002C", 999, "fh1234430001", {"A 1234 TEMPERATURE F 30"}},
      {"fh12344200D2", 10, "fh1234430000", {"A 1234 TEMPERATURE F 21"}},
      {"fh123442002C", 1000, "fh1234430001", {}},
      {"fh567842002C", 10, "fh1234430001", {}},
      {"fh12343F0012", 500, "fh1234400034", {"A 1234 FHTKOFFER I 4660"}},
      {"fh12343F0012", 1000, "fh1234400034", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " " + c.second);
    FhzLineParser p;
    // The first half must stay silent, since its value is incomplete.
    EXPECT_TRUE(p.parse(c.first, 5000).empty());
    EXPECT_EQ(shown(p.parse(c.second, 5000 + c.gap)), c.events);
  }
  FhzLineParser alone;
  EXPECT_TRUE(alone.parse("fh1234430001", 0).empty());
}

TEST(FhzLineParserTest, SignOnNameIsTheSecondFieldUpperCased) {
  EXPECT_EQ(FhzLineParser::signOnName("SiFHZ2000,lan-1,v2"), "LAN-1");
  // Without a comma, everything after "Si" is the name.
  EXPECT_EQ(FhzLineParser::signOnName("Sifhz2000"), "FHZ2000");
  // Names are cut to 63 characters.
  EXPECT_EQ(FhzLineParser::signOnName("Si" + std::string(70, 'a')), std::string(63, 'A'));
  EXPECT_FALSE(FhzLineParser::signOnName("fs12340111"));
}

}  // namespace
}  // namespace links::fhz

namespace links::fhz {
namespace {

TEST(FhzLineAssemblerTest, LinesJoinAcrossBlocksAndBadPeersAreReported) {
  using R = FhzLineAssembler::Result;
  FhzLineAssembler a;
  std::vector<std::string> lines;
  // The explicit lengths matter: the second block contains a NUL, where a plain literal would end.
  const std::string one = std::string("fs1234", 6), two = std::string("0111\r\n\0x\nfh1", 12);
  EXPECT_EQ(a.feed(one.data(), one.size(), lines), R::Ok);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(a.feed(two.data(), two.size(), lines), R::Ok);
  EXPECT_EQ(lines, std::vector<std::string>{"fs12340111"});  // "x" alone is too short
  const std::string bad = "23\x81";
  EXPECT_EQ(a.feed(bad.data(), bad.size(), lines), R::Garbage);
  // One character over the limit without a line end fails; exactly kMaxPending characters plus the
  // line end pass below, which needs a buffer emptied after the failed feeds.
  const std::string endless(FhzLineAssembler::kMaxPending + 1, 'a');
  EXPECT_EQ(a.feed(endless.data(), endless.size(), lines), R::TooLong);
  const std::string fine = std::string(FhzLineAssembler::kMaxPending, 'b') + "\n";
  lines.clear();
  EXPECT_EQ(a.feed(fine.data(), fine.size(), lines), R::Ok);
  EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace links::fhz

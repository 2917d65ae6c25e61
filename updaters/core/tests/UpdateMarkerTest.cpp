/*
 * Runs the marker reader over one table of pages in its three forms: ending at ">", ending at
 * "!>", and strict, where a missing end sign gives an empty value. The second test covers the
 * helpers that take a value apart.
 */
#include "updaters/core/UpdateMarker.h"

#include <gtest/gtest.h>

using namespace updaters;

TEST(UpdateMarker, BothEndSignsTheLimitAndTheFirstOccurrence) {
  const std::string long1100(1100, 'x');
  struct Case {
    const char* name;
    std::string page;
    const char* key;
    std::string bracket;      // product updater: ends at ">"
    std::string bangBracket;  // generic updater: ends at "!>"
    std::string closed;       // product updater's strict form
  } cases[] = {
      {"plain", "a<!VERSION=1.2>b", "VERSION", "1.2", "1.2>b", "1.2"},
      {"bang end", "<!VERSION=1.2!>rest", "VERSION", "1.2!", "1.2", "1.2!"},
      {"first of two", "<!UFILE=a.exe!><!UFILE=b.exe!>", "UFILE", "a.exe!", "a.exe", "a.exe!"},
      {"absent", "<!VERSIONX=1>", "VERSION", "", "", ""},
      {"case-sensitive", "<!version=1>", "VERSION", "", "", ""},
      {"empty value", "<!APP=>", "APP", "", ">", ""},
      {"no end sign: the rest", "<!INFO=abc", "INFO", "abc", "abc", ""},
      {"no end sign: 1024 characters", "<!INFO=" + long1100, "INFO", std::string(1024, 'x'),
       std::string(1024, 'x'), ""},
      {"end sign beyond the limit", "<!INFO=" + long1100 + "!>", "INFO", std::string(1024, 'x'),
       std::string(1024, 'x'), ""},
      {"end sign right at the limit", "<!INFO=" + std::string(1023, 'y') + ">", "INFO",
       std::string(1023, 'y'), std::string(1023, 'y') + ">", std::string(1023, 'y')},
  };
  for (const Case& c : cases) {
    // The last row sits on the limit: 1023 letters and ">" are exactly 1024 characters. The ">" is
    // still found, giving 1023 letters, while the search for "!>" fails and returns all 1024 with
    // the ">".
    EXPECT_EQ(ExtractUpdateMarker(c.page, c.key, MarkerEnd::Bracket), c.bracket) << c.name;
    EXPECT_EQ(ExtractUpdateMarker(c.page, c.key, MarkerEnd::BangBracket), c.bangBracket) << c.name;
    EXPECT_EQ(extractClosedMarker(c.page, c.key), c.closed) << c.name;
  }
}

TEST(UpdateMarker, EntitiesFieldsAndSizes) {
  // The literal is split after \xDC because "be" would otherwise be read as further hex digits.
  EXPECT_EQ(DecodeHtmlUmlauts("&Uuml;ber &auml;&ouml;&uuml; &Auml;&Ouml; &amp;"),
            "\xDC"
            "ber \xE4\xF6\xFC \xC4\xD6 &amp;");
  EXPECT_EQ(semiField("a;b;;d", 2), "b");
  // Fields count from 1, and an empty field looks the same as one past the end.
  EXPECT_EQ(semiField("a;b;;d", 3), "");
  EXPECT_EQ(semiField("a;b;;d", 4), "d");
  EXPECT_EQ(semiField("a", 2), "");
  struct Size {
    const char* text;
    std::int32_t value;
  } sizes[] = {{"1048576", 1048576},       {"0", 0},         {"", 0}, {"12 MB", 0}, {"-5", 0},
               {"2147483647", 2147483647}, {"2147483648", 0}};
  // 2147483647 is the largest value taken; one more gives 0 instead of wrapping to a negative
  // size.
  for (const Size& s : sizes) EXPECT_EQ(sizeValue(s.text), s.value) << s.text;
}

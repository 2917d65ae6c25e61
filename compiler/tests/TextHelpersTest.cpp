#include <gtest/gtest.h>

#include "compiler/OptionalText.h"
#include "compiler/TextHelpers.h"
#include "platform/Cp1252.h"

using namespace compiler::text;

TEST(CompilerText, KeyValueFindsKeyAtStartOrBehindSeparator) {
  struct Case {
    const char* text;
    const char* key;
    char sep;
    const char* want;
  } cases[] = {
      {"OD=Licht;x", "OD=", ';', "Licht"},
      {"A=1;OD=Bad;B=2", "OD=", ';', "Bad"},
      {"XOD=Bad", "OD=", ';', ""},  // key inside a word does not count
      {"LO=Garten@Nord", "LO=", '@', "Garten"},
      {"OTI=a;b;c", "OTI=", 0, "a;b;c"},  // separator 0: whole rest
      {"X;OTI=a", "OTI=", 0, ""},         // ... and only at the start
      {"OD=", "OD=", ';', ""},
  };
  for (const Case& c : cases) EXPECT_EQ(keyValue(c.text, c.key, c.sep), c.want) << c.text;
}

TEST(CompilerText, FieldsCountFromOneAndMissingOnesAreEmpty) {
  EXPECT_EQ(field("a;b;;d", 1, ';'), "a");
  EXPECT_EQ(field("a;b;;d", 3, ';'), "");
  EXPECT_EQ(field("a;b;;d", 4, ';'), "d");
  EXPECT_EQ(field("a;b;;d", 5, ';'), "");
  EXPECT_EQ(field("abc", 1, ';'), "abc");
}

TEST(CompilerText, UpperTurnsOnlyAsciiLettersAndUmlauts) {
  EXPECT_EQ(platform::upperGerman("k\xFC"
                                  "che \xE4\xF6 \xDF \xE9"),
            "K\xDC"
            "CHE \xC4\xD6 \xDF \xE9");
}

TEST(CompilerText, NumbersReadTheLeadingPartOnly) {
  EXPECT_EQ(toLong("  -42abc"), -42);
  EXPECT_EQ(toLong("abc"), 0);
  EXPECT_EQ(toLong("99999999999"), 2147483647);
  EXPECT_DOUBLE_EQ(toDouble("12,5 Grad"), 12.5);
  EXPECT_DOUBLE_EQ(toDouble("x1"), 0.0);
  bool ok = true;
  EXPECT_DOUBLE_EQ(toDoubleChecked("1234567890123456789012345678901", ok), 0.0);  // 31 characters
  EXPECT_FALSE(ok);
  EXPECT_DOUBLE_EQ(toDoubleChecked("8,25", ok), 8.25);
  EXPECT_TRUE(ok);
}

TEST(CompilerText, ReplaceAllCascadesButAlwaysEnds) {
  // A replacement that forms the searched text with its neighbours is
  // replaced again.
  EXPECT_EQ(replaceAll("aabb", "ab", ""), "");
  EXPECT_EQ(replaceAll("x;Licht;y;Licht", "Licht", "#3"), "x;#3;y;#3");
  // Replacements holding the searched text and an empty search end.
  EXPECT_EQ(replaceAll("a1b1", "1", "#1"), "a#1b#1");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

TEST(OptionalText, HoldsATextOrNoneLikeAnOptionalString) {
  compiler::OptionalText none;
  EXPECT_FALSE(none.has_value());
  EXPECT_TRUE(none == std::nullopt);
  EXPECT_EQ(none.value_or("-"), "-");

  compiler::OptionalText text = std::string("Keller");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Keller");
  EXPECT_TRUE(text == std::string_view("Keller"));

  compiler::OptionalText copy = text;
  *copy += " 2";
  EXPECT_EQ(*text, "Keller");
  EXPECT_EQ(copy.value_or(""), "Keller 2");
  EXPECT_FALSE(copy == text);

  copy = std::string("");
  EXPECT_TRUE(copy.has_value());
  EXPECT_TRUE(copy->empty());
  copy = std::nullopt;
  EXPECT_TRUE(copy == none);
}

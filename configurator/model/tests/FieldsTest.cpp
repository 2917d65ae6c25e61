/*
 * Pins down the helpers that cut, count, replace and look up fields in separated text, split key
 * lines, and turn numbers into digits of a base and back. Tables of input and wanted output cover
 * the calls with many edge cases, single expectations the rest. Helpers that take a list by
 * reference change it in place, so an expectation on a list depends on the calls above it.
 */
#include "configurator/model/Fields.h"

#include <gtest/gtest.h>

namespace model {
namespace {

TEST(Fields, SemiAndSepFields) {
  struct Case {
    int n;
    const char* text;
    char sep;
    const char* want;
  };
  // Field numbers start at 1, but 0 gives the first field too. A number past the end gives an
  // empty text, just as an empty field does. A separator inside quotes does not split, and the
  // quotes stay in the result. A leading separator is treated differently by the two functions:
  // ";b" has an empty field 1, while "|abc" comes back whole.
  const Case cases[] = {
      {2, "a;b;c", ';', "b"},
      {4, "a;b;c", ';', ""},
      {1, ";b", ';', ""},
      {0, "a;b", ';', "a"},
      {2, "a;;c", ';', ""},
      {3, "a;;c", ';', "c"},
      {1, "\"x;y\";z", ';', "\"x;y\""},
      {2, "\"x;y\";z", ';', "z"},
      {1, "abc", ';', "abc"},
      {1, "|abc", '|', "|abc"},
      {2, "a|b|c", '|', "b"},
      {2, "k=\"1|2\"|c", '|', "c"},
  };
  for (const Case& c : cases) {
    std::string got = c.sep == ';' ? GetSemiField(c.n, c.text) : GetSepField(c.n, c.text, c.sep);
    EXPECT_EQ(got, c.want) << c.n << " of " << c.text;
  }
}

TEST(Fields, SeparatorPositionAndCounts) {
  // Positions count from 1 and -1 means not found. The quoted part takes the first five
  // characters, so the separator is the sixth.
  EXPECT_EQ(FindSepPos(';', "\"a;b\";c", 1), 6);
  EXPECT_EQ(FindSepPos(';', "abc", 1), -1);
  // A two-character text never opens a quote.
  EXPECT_EQ(FindSepPos(';', "\";", 1), 2);
  // The quote itself can be the separator.
  EXPECT_EQ(FindSepPos('"', "ab\"c", 1), 3);
  // A separator at the end opens no further field, and a text of blanks has none.
  EXPECT_EQ(CountSemiFields("a;b;"), 2);
  EXPECT_EQ(CountSemiFields("   "), 0);
  EXPECT_EQ(CountSemiFields("a;\"b;c\""), 3);  // quotes do not matter here
  EXPECT_EQ(DropFirstField("a;b;c"), "b;c");
  EXPECT_EQ(DropFirstField("abc"), "");
  std::string list = "one;two";
  EXPECT_EQ(TakeFirstField(list), "one");
  EXPECT_EQ(list, "two");
  // Without a separator nothing is taken and the list keeps its last field, so a loop waiting for
  // an empty list would not end.
  EXPECT_EQ(TakeFirstField(list), "");
  EXPECT_EQ(list, "two");
  // The result lies between the first separator and the next one; without any separator it is the
  // whole text.
  EXPECT_EQ(NextSepField("x\"quoted\"y", '"'), "quoted");
  EXPECT_EQ(NextSepField("abc|", '|'), "");
  EXPECT_EQ(NextSepField("abc", '|'), "abc");
}

TEST(Fields, SetSemiField) {
  EXPECT_EQ(SetSemiField(3, "X", "a;b;c"), "a;b;X");
  EXPECT_EQ(SetSemiField(1, "X", ";b;c"), "X;b;c");
  // A number past the end changes nothing; no field is appended.
  EXPECT_EQ(SetSemiField(4, "X", "a;b;c"), "a;b;c");
  EXPECT_EQ(SetSemiField(2, "X", "a;b;c"), "a;X;c");
  EXPECT_EQ(SetSemiField(2, "", "a;b;c"), "a;;c");
}

TEST(Fields, KeyValues) {
  EXPECT_EQ(GetKeyValue("2Z:", "T;1Z:aus;2Z:an"), "an");
  EXPECT_EQ(GetKeyValue("T", "T;1Z:aus"), "");  // the key at the very start
  EXPECT_EQ(GetKeyValue("1Z:", "T;1Z:aus;2Z:an"), "aus");
  EXPECT_EQ(GetKeyValue("SI=", "a;SI=\"x;y\";z"), "\"x;y\"");
  EXPECT_EQ(GetKeyValue("X:", "A:1;B:2"), "");
  EXPECT_EQ(GetKeyValueSep("b=", "a=1&b=2&c=3", '&'), "2");
  EXPECT_EQ(GetKeyValueSep("c=", "a=1&b=2&c=3", '&'), "3");

  std::string list = "A:1;B:2;C:3";
  SetKeyValue("B:", "9", list);
  EXPECT_EQ(list, "A:1;B:9;C:3");
  SetKeyValue("C:", "7", list);
  EXPECT_EQ(list, "A:1;B:9;C:7");
  // An unknown key is not added.
  SetKeyValue("D:", "5", list);
  EXPECT_EQ(list, "A:1;B:9;C:7");

  list = "A:1;B:2;C:3";
  EXPECT_TRUE(DeleteKeyEntry("C:", list));
  EXPECT_EQ(list, "A:1;B:2");
  // The first entry goes with the separator after it, the last one with the separator before it.
  EXPECT_TRUE(DeleteKeyEntry("A:", list));
  EXPECT_EQ(list, "B:2");
  list = "A:1;;";
  // Trailing separators are cut even when the key is missing, so false does not mean the list is
  // unchanged.
  EXPECT_FALSE(DeleteKeyEntry("Q:", list));
  EXPECT_EQ(list, "A:1");
}

TEST(Fields, SplitAndKeyLines) {
  std::string before, after;
  EXPECT_TRUE(SplitAtChar("k=v=w", '=', before, after));
  EXPECT_EQ(before, "k");
  EXPECT_EQ(after, "v=w");
  EXPECT_FALSE(SplitAtChar("kv", '=', before, after));
  // The first half of the earlier split must not survive a failed one.
  EXPECT_EQ(before, "");

  struct Case {
    const char* key;
    const char* line;
    bool match;
    const char* value;
  };
  // Outer blanks and a single closing semicolon are removed, so "a;b;;" keeps one semicolon and a
  // blank before the semicolon stays. A line that does not match is left as it was.
  const Case cases[] = {
      {"VER", " VER=210616;", true, "210616"},
      {"VER", "VER=210616 ;", true, "210616 "},
      {"VER", "VER=;", true, ""},
      {"VER", "VER=a;b;;", true, "a;b;"},
      {"VER", "VER", false, "VER"},
      {"VER", "ver=1", false, "ver=1"},
      {"PicDef", " PicDef=x  ", true, "x"},
  };
  for (const Case& c : cases) {
    std::string line = c.line;
    EXPECT_EQ(MatchKeyLine(c.key, line), c.match) << c.line;
    EXPECT_EQ(line, c.value) << c.line;
  }
}

TEST(Fields, BaseDigits) {
  EXPECT_EQ(IntToBaseStr(255, 16), "FF");
  EXPECT_EQ(IntToBaseStr(0, 2), "0");
  EXPECT_EQ(IntToBaseStr(35, 36), "Z");
  // A base of 1 has no digits to write, so the result is empty.
  EXPECT_EQ(IntToBaseStr(5, 1), "");
  EXPECT_EQ(IntToBaseStr(static_cast<std::uint32_t>(-1), 16), "FFFFFFFF");
  EXPECT_EQ(BaseStrToInt("ff", 16), 255);
  EXPECT_EQ(BaseStrToInt("101", 2), 5);
  EXPECT_EQ(BaseStrToInt("1-", 10), 10);  // a non-digit below ':' counts 0
  // Eight F digits set all 32 bits, which reads as -1 in a signed number.
  EXPECT_EQ(BaseStrToInt("FFFFFFFF", 16), -1);
  EXPECT_EQ(BaseStrToInt("100000000", 16), 0);  // wraps
}

}  // namespace
}  // namespace model

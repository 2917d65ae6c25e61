/*
 * Checks the helper functions for owned strings: trimming and case, numbers, separated fields, key
 * and value texts, and random numbers. Mostly they are given literal texts and their results
 * compared, while the functions that work in place are followed through the changes of one string.
 * The random numbers depend on state kept per thread, so their test draws in this thread and in
 * new ones.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>

#include "xmlrpc/OwnedStringHelpers.h"

using namespace XmlRpc;

TEST(OwnedString, TrimAndCase) {
  struct Case {
    // left has lost its leading blanks, right its trailing ones.
    std::string in, left, right, both;
  } cases[] = {
      {"a  ", "a  ", "a", "a"},   {"a", "a", "a", "a"},
      {"   ", "", "", ""},        {" 5 ", "5 ", " 5", "5"},
      {"  a ", "a ", "  a", "a"}, {"\ta\t", "\ta\t", "\ta\t", "\ta\t"},  // only blanks count
      {"", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(StringTrimLeft(c.in), c.left);
    EXPECT_EQ(StringTrimRight(c.in), c.right);
    EXPECT_EQ(StringTrim(c.in), c.both);
  }
  // These are Latin-1 bytes: \xfc becomes \xdc, 32 lower, and so on, while \xdf has no capital
  // there and stays.
  EXPECT_EQ(StringUpper("gr\xfcn \xe4\xf6 \xdf"), "GR\xdcN \xc4\xd6 \xdf");
  std::string s = "abc";
  StringReverse(s);
  EXPECT_EQ(s, "cba");
  EXPECT_EQ(StringReplaceChar("a;b;c", ';', ','), "a,b,c");
  StringReplaceCharInPlace(s, 'b', 'x');
  EXPECT_EQ(s, "cxa");
  // The search starts at index 2, counted from 0, so the separator at 1 is passed over and the one
  // at 3 found. A start at the text's length finds nothing.
  EXPECT_EQ(StringFindChar("a;b;c", 2, ';'), 3);
  EXPECT_EQ(StringFindChar("a;b", 2, ';'), -1);
  EXPECT_EQ(StringFindChar("a;b", 3, 'b'), -1);
}

TEST(OwnedString, Numbers) {
  EXPECT_EQ(StringToInt(" 42x"), 42);
  EXPECT_EQ(StringToInt("-7"), -7);
  EXPECT_EQ(StringToInt("x"), 0);
  EXPECT_EQ(StringToInt(""), 0);
  // A comma serves as decimal point too, and text behind the number is ignored.
  EXPECT_DOUBLE_EQ(StringToDouble("2,75"), 2.75);
  EXPECT_DOUBLE_EQ(StringToDouble(" -1.5e2z"), -150.0);
  EXPECT_DOUBLE_EQ(StringToDouble("abc"), 0.0);
  EXPECT_EQ(IntToString(-12), "-12");
  EXPECT_EQ(StreamIntToString(1234567), "1234567");  // no grouping
  EXPECT_EQ(DoubleToString(0.5, -1), "0.5");
  // With -1 no number of decimals is fixed, and a whole number keeps its point.
  EXPECT_EQ(DoubleToString(1.0, -1), "1.");
  EXPECT_EQ(DoubleToString(2.456, 2), "2.46");
  // Width 5 with 2 decimals: the four characters of 3.14 get one blank in front.
  EXPECT_EQ(DoubleToStringFmt(3.14159, "5.2"), " 3.14");
  EXPECT_EQ(DoubleToStringFmt(3.5, ""), "3.500000");
  // A spec that is no number format is not passed to the formatter.
  EXPECT_EQ(DoubleToStringFmt(3.5, "s%n"), "3.500000");
  EXPECT_EQ(DoubleToStringFmt(3.5, "123456"), "3.500000");
}

TEST(OwnedString, Fields) {
  struct Case {
    std::string text;
    // Fields count from 1, and 0 is taken as 1. A field past the end gives the same empty text as
    // an empty field, so a caller cannot tell them apart.
    int n;
    std::string field;
  } cases[] = {
      {"a;b;;d", 1, "a"}, {"a;b;;d", 2, "b"}, {"a;b;;d", 3, ""}, {"a;b;;d", 4, "d"}, {"a;b;;d", 5, ""},
      {"a;b;;d", 0, "a"}, {"abc", 1, "abc"},  {"a;", 2, ""},     {"", 1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StringField(c.text, c.n, ';'), c.field) << c.text << " " << c.n;
  // The semicolon stays in the result, unless nothing follows it.
  EXPECT_EQ(StringFromSemicolon("abc;def"), ";def");
  EXPECT_EQ(StringFromSemicolon("abc;"), "");
  EXPECT_EQ(StringFromSemicolon("abc"), "");
}

TEST(OwnedString, KeyValues) {
  // A key counts only at the start of an item: looking for B= in "AB=1;B=2" must give 2, not 1.
  struct Case {
    std::string key, text;
    char separator;
    std::string value;
  } cases[] = {
      {"AF=", "AF=demo;X=1", ';', "demo"},
      {"B=", "AB=1;B=2", ';', "2"},
      {"B=", "B=7", ';', "7"},
      {"B=", "AB=1", ';', ""},
      {"X=", "AF=demo;X=1", ';', "1"},
      {"AF=", "AF=a b;c", '\0', "a b;c"},  // separator 0: the whole rest
      {"Z=", "", ';', ""},
  };
  for (const Case& c : cases) EXPECT_EQ(StringKeyValue(c.key, c.text, c.separator), c.value) << c.text;
}

TEST(OwnedString, TakeKeyValueRemovesTheItem) {
  struct Step {
    std::string key, value, left;
  };
  // Each step works on what the one before has left over.
  std::string text = "Object:12,Action:3,Item:4";
  for (const Step& s :
       {Step{"Action:", "3", "Object:12,Item:4"}, Step{"Object:", "12", "Item:4"}, Step{"Item:", "4", ""}}) {
    EXPECT_EQ(StringTakeKeyValue(s.key, text, ","), s.value);
    EXPECT_EQ(text, s.left);
  }
  text = "AT=5,T=3";
  // The separator behind an item goes with it, the one in front stays, so taking the last item
  // leaves "AT=5,".
  EXPECT_EQ(StringTakeKeyValue("T=", text, ","), "3");
  EXPECT_EQ(text, "AT=5,");
  // A blank before the key also marks the start of an item, although the separator is a comma.
  text = "X=1 T=2";
  EXPECT_EQ(StringTakeKeyValue("T=", text, ","), "2");
  EXPECT_EQ(text, "X=1 ");
  text = "AT=5";
  EXPECT_EQ(StringTakeKeyValue("T=", text, ","), "");
  EXPECT_EQ(text, "AT=5");  // unchanged
}

TEST(OwnedString, RandomNumbersStayInRangePerThread) {
  RandomSeed();
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = RandomInRange(3, 9);
    ASSERT_GE(v, 3);
    ASSERT_LE(v, 9);
    seen.insert(v);
  }
  // Both ends belong to the range: 3 to 9 are seven values, and 2000 draws must hit them all.
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(RandomInRange(5, 5), 5);
  // Each thread has its own generator: equal seeds give equal draws.
  auto draws = [] {
    std::string out;
    std::thread t([&] {
      for (int i = 0; i < 5; ++i) out += std::to_string(RandomInRange(0, 32767)) + ",";
    });
    // The thread writes to out by reference, so it must have ended before out is returned.
    t.join();
    return out;
  };
  EXPECT_EQ(draws(), draws());
}

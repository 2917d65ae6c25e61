/*
 * Checks the helpers that cut separated texts into fields, look up and replace "key:value"
 * entries, and convert numbers to and from other bases. Positions and field numbers count from 1,
 * and 0 is treated like 1. A missing separator gives -1, a missing field or key an empty text.
 * Where quotes can protect a separator, the cases run under one or both quote rules, which differ
 * for very short texts; PlainSemiField and CountSemiFields take no rule and split inside quotes as
 * well.
 */
#include "format/FieldText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using format::QuoteRule;
constexpr QuoteRule kLong = QuoteRule::LongTextsOnly;
constexpr QuoteRule kAll = QuoteRule::Always;

TEST(FieldText, FindSepPos) {
  struct Case {
    char sep;
    std::string text;
    int start;
    int forLong;  // configurator rule
    int forAll;   // client rule
  };
  // In "a;b" with its quotes and ;c behind, the quoted semicolon at 3 is passed over and the one
  // at 6 is found. The two-character text shows the difference: the client rule sees a quote that
  // never closes and finds nothing, the other rule finds position 2.
  const std::vector<Case> cases = {
      {';', "a;b", 1, 2, 2},       {';', "a;b;c", 3, 4, 4},
      {';', "\"a;b\";c", 1, 6, 6}, {';', "\";", 1, 2, -1},  // two characters: only the client sees the quote
      {';', "abc", 1, -1, -1},     {';', "", 1, -1, -1},
      {'"', "ab\"c", 1, 3, 3},  // a quote as separator is found first
      {';', "a;b", 0, 2, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format::FindSepPos(c.sep, c.text, c.start, kLong), c.forLong) << c.text;
    EXPECT_EQ(format::FindSepPos(c.sep, c.text, c.start, kAll), c.forAll) << c.text;
  }
}

TEST(FieldText, GetSemiFieldAndGetSepField) {
  struct Case {
    int n;
    std::string text;
    char sep;
    std::string forLong;
    std::string forAll;
  };
  // For field 2 of abc;"; the text left after the first separator is "; with two characters. The
  // long-text rule therefore ignores the quote although the whole text has six characters, and the
  // client rule returns both characters as one field.
  const std::vector<Case> cases = {
      {1, "a;b;c", ';', "a", "a"},
      {2, "a;b;c", ';', "b", "b"},
      {3, "a;b;c", ';', "c", "c"},
      {4, "a;b;c", ';', "", ""},
      {0, "a;b;c", ';', "a", "a"},
      {2, "a;;c", ';', "", ""},
      {2, "a;\"x;y\";z", ';', "\"x;y\"", "\"x;y\""},
      {3, "a;\"x;y\";z", ';', "z", "z"},
      {1, "abc", ';', "abc", "abc"},
      {2, "abc", ';', "", ""},
      {1, "\";", ';', "\"", "\";"},
      {2, "abc;\";", ';', "\"", "\";"},  // the rule applies to the rest
      {2, "a&b", '&', "b", "b"},
      {3, "a&b", '&', "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format::GetSepField(c.n, c.text, c.sep, kLong), c.forLong) << c.n << " " << c.text;
    EXPECT_EQ(format::GetSepField(c.n, c.text, c.sep, kAll), c.forAll) << c.n << " " << c.text;
    // The two helpers agree only where the text does not begin with the separator; that difference
    // is tested below. front() needs a non-empty text, so an empty one must not join the cases
    // with ';'.
    if (c.sep == ';' && c.text.front() != ';') {
      EXPECT_EQ(format::GetSemiField(c.n, c.text, kLong), c.forLong) << c.n << " " << c.text;
      EXPECT_EQ(format::GetSemiField(c.n, c.text, kAll), c.forAll) << c.n << " " << c.text;
    }
  }
  // Field 1 of a text that begins with the separator: empty for the ";"
  // helper, the whole text for the one with a given separator.
  EXPECT_EQ(format::GetSemiField(1, ";b", kAll), "");
  EXPECT_EQ(format::GetSepField(1, ";b", ';', kAll), ";b");
  EXPECT_EQ(format::GetSepField(1, "&abc", '&', kAll), "&abc");
}

TEST(FieldText, PlainSemiFieldIgnoresQuotes) {
  struct Case {
    int n;
    std::string text;
    std::string field;
  };
  const std::vector<Case> cases = {
      {1, "a;b;;d", "a"}, {3, "a;b;;d", ""},       {4, "a;b;;d", "d"}, {5, "a;b;;d", ""},
      {0, "a;b", "a"},    {2, "\"x;y\";z", "y\""}, {1, "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(format::PlainSemiField(c.text, c.n), c.field) << c.n << " " << c.text;
}

TEST(FieldText, CountSemiFields) {
  // A semicolon closes a field and does not open another, so "a;" counts 1; a blank behind it is a
  // field again, so "a; " counts 2. A text of blanks alone counts 0.
  const std::vector<std::pair<std::string, int>> cases = {
      {"", 0}, {"   ", 0}, {"a", 1}, {"a;", 1}, {"a;b", 2}, {"a;b;", 2}, {";", 1}, {"a; ", 2}, {"\"a;b\"", 2},
  };
  for (const auto& [text, count] : cases) EXPECT_EQ(format::CountSemiFields(text), count) << text;
}

TEST(FieldText, KeyValues) {
  struct Case {
    std::string key;
    std::string list;
    std::string value;
  };
  const std::vector<Case> semi = {
      {"1Z:", "1Z:aus;2Z:an", "aus"},   {"2Z:", "1Z:aus;2Z:an", "an"},
      {"1Z:", "11Z:x;1Z:y", "y"},                               // the key must start an entry
      {"3Z:", "1Z:aus;2Z:an", ""},      {"1z:", "1Z:aus", ""},  // case counts
      {"T:", "T:\"a;b\";c", "\"a;b\""}, {"1Z:", "", ""},
  };
  for (const Case& c : semi) EXPECT_EQ(format::GetKeyValue(c.key, c.list, kAll), c.value) << c.list;

  EXPECT_EQ(format::GetKeyValueSep("USR:", "1;x@USR:3#a@b", '@', kAll), "3#a");
  // The key may itself begin with the separator; the match is then the whole "@2Z:" and the value
  // still ends at the next '@'.
  EXPECT_EQ(format::GetKeyValueSep("@2Z:", "@1Z:a@2Z:b@", '@', kAll), "b");
  EXPECT_EQ(format::GetKeyValueSep("Q:", "1Z:a", '@', kAll), "");
  EXPECT_EQ(format::GetKeyValueSep("V:", "V:\"a@b\"@c", '@', kAll), "\"a@b\"");

  // The old value is replaced up to its closing separator, with a quoted semicolon counted as part
  // of the value: B:"2;3";C becomes B:x;C.
  const std::vector<Case> set = {
      {"B:", "A:1;B:2;C:3", "A:1;B:x;C:3"},
      {"B:", "A:1;B:2", "A:1;B:x"},
      {"D:", "A:1;B:2", "A:1;B:2"},  // no entry is added
      {"B:", "B:\"2;3\";C", "B:x;C"},
  };
  for (const Case& c : set) {
    std::string list = c.list;
    format::SetKeyValue(c.key, "x", list, kAll);
    EXPECT_EQ(list, c.value) << c.list;
  }
}

TEST(FieldText, BaseNumbers) {
  EXPECT_EQ(format::IntToBaseStr(0, 16), "0");
  EXPECT_EQ(format::IntToBaseStr(255, 16), "FF");
  EXPECT_EQ(format::IntToBaseStr(35, 36), "Z");
  EXPECT_EQ(format::IntToBaseStr(5, 2), "101");
  EXPECT_EQ(format::IntToBaseStr(0xFFFFFFFFu, 10), "4294967295");
  // No digits exist for bases below 2, so the result is empty.
  EXPECT_EQ(format::IntToBaseStr(5, 1), "");
  EXPECT_EQ(format::IntToBaseStr(5, 0), "");

  struct Case {
    std::string text;
    int base;
    std::int32_t value;
  };
  // Characters are not checked against the base. The minus sign adds nothing, so "-1" gives 1.
  // Eight F digits fill 32 bits and read as -1. 0xC4 is 196, and counted like a letter that is 196
  // - 65 + 10 = 141.
  const std::vector<Case> cases = {
      {"ff", 16, 255}, {"C8", 16, 200}, {"64", 16, 100},      {"Z", 36, 35},     {"101", 2, 5},
      {"", 16, 0},     {"-1", 10, 1},   {"FFFFFFFF", 16, -1}, {"\xE4", 16, 141},  // upper case 0xC4
  };
  for (const Case& c : cases) EXPECT_EQ(format::BaseStrToInt(c.text, c.base), c.value) << c.text;
}

}  // namespace

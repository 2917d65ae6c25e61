/*
 * Pins the edge cases of C string helpers: searching, editing in place, cutting out parts, and
 * turning numbers into text and back. The helpers hand over results in three ways, and the checks
 * differ with them: edits happen in the caller's buffer, copies go into a buffer that is marked
 * beforehand to show whether it was touched, and new heap texts go through one function that
 * compares and frees them. Null input appears in nearly each group, since the helpers answer it
 * with a fixed result.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "xmlrpc/CStringHelpers.h"

using namespace XmlRpc;

namespace {

// Takes ownership of a helper's heap text; "<null>" for a null result.
std::string take(char* text) {
  // Null is a regular result here, as for a part of length 0, and needs a text of its own to
  // differ from an empty string.
  if (!text) return "<null>";
  std::string out(text);
  // The text is copied first and released with free, so a helper that allocated with new would not
  // fit here.
  std::free(text);
  return out;
}

}  // namespace

TEST(CStringSearch, FindCharAndFind) {
  struct Case {
    const char* text;
    char c;
    int start;
    int result;
  } chars[] = {
      {"a;b", ';', 0, 1},   {"a;b", ';', 2, -1}, {"a;b", ';', 1, 1},    {"a;b", 'a', 3, -1},
      {"a;b", 'a', 99, -1}, {"", 'a', 0, -1},    {nullptr, 'a', 0, -1},
  };
  // A start at the length (3 for "a;b") or far behind it gives -1, so the start has to be checked
  // against the length before any read.
  for (const Case& c : chars) EXPECT_EQ(StrFindChar(c.text, c.c, c.start), c.result);

  struct FindCase {
    int start;
    const char* text;
    const char* pattern;
    int result;
  } finds[] = {
      {0, "aaab", "aab", 1},  // resumes after a failed partial match
      {0, "abcabc", "bc", 1}, {2, "abcabc", "bc", 4}, {5, "abcabc", "bc", -1},
      {0, "abc", "abcd", -1}, {0, "abc", "abc", 0},   {3, "abc", "c", -1},
      {9, "abc", "c", -1},    {0, nullptr, "a", -1},  {0, "a", nullptr, -1},
  };
  // In the first row the try at 0 fails on its third character. Going on from there, not from 1,
  // would miss the match at 1.
  for (const FindCase& c : finds) EXPECT_EQ(StrFindFrom(c.start, c.text, c.pattern), c.result);
  EXPECT_EQ(StrFind("hello world", "o w"), 4);
  EXPECT_EQ(StrFind("hello", "x"), -1);
  EXPECT_EQ(StrFind(nullptr, "x"), -1);
}

TEST(CStringSearch, EqualAtAndCount) {
  struct Case {
    const char* a;
    const char* b;
    int start, count, result;
  } cases[] = {
      {"abcdef", "xbcdyy", 1, 3, 1}, {"abcdef", "xbcdyy", 1, 4, 0},
      {"abc", "abd", 0, 2, 1},       {"ab", "ab", 2, 0, 1},  // count 0, both long enough
      {"ab", "abc", 1, 2, 0},                                // a is shorter than start + count
      {"a", "abc", 2, 0, 0},                                 // a is shorter than start
      {nullptr, "a", 0, 0, 0},       {"a", nullptr, 0, 0, 0},
  };
  // The start counts in both texts: from 1, "bcd" equals "bcd", and a count of 4 fails on e
  // against y.
  for (const Case& c : cases) EXPECT_EQ(StrEqualAt(c.a, c.b, c.start, c.count), c.result);
  EXPECT_EQ(StrCountChar("a;b;;c", ';'), 3);
  EXPECT_EQ(StrCountChar("abc", ';'), 0);
  EXPECT_EQ(StrCountChar(nullptr, ';'), 0);
}

TEST(CStringEdit, CaseConversion) {
  char upper[] = "ab\xE4\xF6\xFC\xDF\xE9z1";
  // This compares pointers: the text is changed in place and the same address comes back, which is
  // why the input is a writable array.
  EXPECT_EQ(StrUpper(upper), upper);
  EXPECT_STREQ(upper, "AB\xC4\xD6\xDC\xDF\xE9Z1");  // ß and é stay
  // The literal is split because B is a hex digit and would be read as part of the escape before
  // it.
  char lower[] =
      "\xC4"
      "B\xD6Z";
  // Lower case leaves the umlauts alone though upper case changes them, so the two functions do
  // not undo each other.
  EXPECT_EQ(StrLower(lower), lower);
  EXPECT_STREQ(lower,
               "\xC4"
               "b\xD6z");  // Ä and Ö stay upper-case
  EXPECT_EQ(CharToUpper('\xFC'), '\xDC');
  EXPECT_EQ(CharToUpper('q'), 'Q');
  EXPECT_EQ(CharToUpper('\xFF'), '\xFF');
  EXPECT_EQ(StrUpper(nullptr), nullptr);
  EXPECT_EQ(StrLower(nullptr), nullptr);
}

TEST(CStringEdit, ReplaceReverseTrim) {
  char text[] = "a.b.c";
  EXPECT_EQ(StrReplaceChar(text, '.', ','), text);
  EXPECT_STREQ(text, "a,b,c");
  EXPECT_EQ(StrReplaceChar(nullptr, 'a', 'b'), nullptr);

  struct Reverse {
    std::string in, out;
  } reverses[] = {{"", ""}, {"a", "a"}, {"ab", "ba"}, {"abc", "cba"}, {"abcd", "dcba"}};
  for (const Reverse& r : reverses) {
    std::string buffer = r.in;
    // The return value is the length of the text, with 0 for null as for an empty text.
    EXPECT_EQ(StrReverse(buffer.data()), static_cast<int>(r.in.size()));
    EXPECT_EQ(buffer, r.out);
  }
  EXPECT_EQ(StrReverse(nullptr), 0);

  struct Trim {
    std::string in, left, right, both;
  } trims[] = {
      {"   ", "", "", ""},
      {" a b ", "a b ", " a b", "a b"},
      {"\ta \t", "\ta \t", "\ta \t", "\ta \t"},  // tabs are no blanks
      {"", "", "", ""},
      {"x", "x", "x", "x"},
  };
  for (const Trim& t : trims) {
    // Each trim changes its buffer, so each one gets a fresh copy of the input.
    std::string l = t.in, r = t.in, b = t.in;
    StrTrimLeft(l.data());
    StrTrimRight(r.data());
    StrTrim(b.data());
    // Compared as C strings: trimming moves the terminator but leaves the size of the std::string
    // as it was.
    EXPECT_STREQ(l.c_str(), t.left.c_str());
    EXPECT_STREQ(r.c_str(), t.right.c_str());
    EXPECT_STREQ(b.c_str(), t.both.c_str());
  }
  // Nothing to compare here; the calls only have to return.
  StrTrim(nullptr);
  StrTrimLeft(nullptr);
  StrTrimRight(nullptr);
}

TEST(CStringParts, LeftRightMid) {
  EXPECT_EQ(take(StrLeft("abc", 2)), "ab");
  EXPECT_EQ(take(StrLeft("abc", 5)), "abc");
  // A count of 0 gives null and not an empty heap text, so a caller has to test the pointer before
  // using it.
  EXPECT_EQ(take(StrLeft("abc", 0)), "<null>");
  EXPECT_EQ(take(StrLeft("", 3)), "<null>");
  EXPECT_EQ(take(StrLeft(nullptr, 3)), "<null>");
  EXPECT_EQ(take(StrRight("abc", 2)), "bc");
  EXPECT_EQ(take(StrRight("abc", 7)), "abc");
  EXPECT_EQ(take(StrRight("abc", 0)), "<null>");
  EXPECT_EQ(take(StrRight("", 1)), "<null>");

  struct Mid {
    const char* text;
    int start, count;
    std::string result;
  } mids[] = {
      {"abcdef", 4, 10, "ef"},     {"abcdef", 6, 1, "<null>"}, {"abcdef", 0, 0, "<null>"},
      {"abcdef", 1, -2, "<null>"}, {"abcdef", 1, 3, "bcd"},    {"abcdef", 0, 6, "abcdef"},
      {nullptr, 0, 1, "<null>"},   {"abc", 99, 1, "<null>"},
  };
  // A count beyond the end is cut (from 4, ten become the two of "ef"), but a start at or behind
  // the end, or a count below 1, gives null.
  for (const Mid& m : mids) EXPECT_EQ(take(StrMid(m.text, m.start, m.count)), m.result);
}

TEST(CStringParts, MidCopyAndMidInto) {
  struct Case {
    int size;
    const char* text;
    int start, count;
    int result;
    std::string dest;  // "####" when untouched
  } cases[] = {
      {3, "abcdef", 0, 3, 0, "####"},                                // no room for the terminator
      {4, "abcdef", 0, 3, 3, "abc"},  {5, "abcdef", 4, 9, 2, "ef"},  // count cut to what remains
      {0, "abcdef", 0, 1, 0, "####"}, {5, nullptr, 0, 1, 0, "####"},
      {5, "abc", 3, 1, 0, "####"},    {5, "abc", 0, 0, 0, "####"},
  };
  for (const Case& c : cases) {
    char dest[8] = "####";
    // The size includes the terminator: three characters need 4, and with 3 nothing is copied at
    // all. The count is cut to the remaining text before that test, so 9 from index 4 fits into 5.
    EXPECT_EQ(StrMidCopy(dest, c.size, c.text, c.start, c.count), c.result);
    EXPECT_STREQ(dest, c.dest.c_str());
  }

  char into[8] = "####";
  // This form takes no buffer size, so the caller must have room for the part and its terminator.
  // Where nothing can be copied it writes an empty text, unlike StrMidCopy, which leaves the
  // buffer as it was.
  StrMidInto("abcdef", into, 2, 3);
  EXPECT_STREQ(into, "cde");
  StrMidInto("abcdef", into, 4, 9);
  EXPECT_STREQ(into, "ef");
  StrMidInto(nullptr, into, 0, 1);
  EXPECT_STREQ(into, "");
  // Filled again because the buffer is already empty from the call before, and a call that did
  // nothing would pass.
  std::strcpy(into, "xx");
  StrMidInto("abc", into, 5, 1);
  EXPECT_STREQ(into, "");
}

TEST(CStringNumbers, IntegersToText) {
  EXPECT_EQ(take(StrFromInt(-42)), "-42");
  // INT_MIN has no positive counterpart in int, so a conversion that just negates the value would
  // overflow.
  EXPECT_EQ(take(StrFromInt(INT_MIN)), "-2147483648");
  struct Padded {
    int value, width;
    std::string text;
  } padded[] = {
      {7, 3, "007"},     {7, 12, "000000007"}, {7, 0, "7"}, {7, -4, "7"},
      {-12, 5, "-0012"}, {12345, 2, "12345"},  {0, 1, "0"},
  };
  // The width counts the sign (-12 in 5 gives "-0012") and is held to 9, so 12 gives nine digits.
  // A number longer than the width is never cut.
  for (const Padded& p : padded) EXPECT_EQ(take(StrFromIntPadded(p.value, p.width)), p.text);

  struct Decimal {
    int value;
    std::string text;
  } decimals[] = {{0, "0"},
                  {5, "5"},
                  {-5, "-5"},
                  {1234567890, "1234567890"},
                  {INT_MAX, "2147483647"},
                  {INT_MIN, "-2147483648"}};
  for (const Decimal& d : decimals) {
    // Exactly enough for the longest value: 11 characters of "-2147483648" and the terminator.
    char buffer[12];
    EXPECT_EQ(IntToDecimalText(buffer, d.value), static_cast<int>(d.text.size()));
    EXPECT_EQ(std::string(buffer), d.text);
  }
}

TEST(CStringNumbers, DoublesToText) {
  struct Case {
    double value;
    int decimals;
    std::string text;
  } cases[] = {
      {2.5, -1, "2.5"},         {3.0, -1, "3."},   {3.0, -5, "3."},     {2.456, 2, "2.46"},  {3.0, 0, "3"},
      {2.5, 12, "2.500000000"}, {-0.5, 1, "-0.5"}, {100.0, -1, "100."}, {0.125, 3, "0.125"},
  };
  // Negative decimals give the shortest form but keep the point, so 3.0 becomes "3.", while 0
  // decimals drop it. More than 9 decimals are held to 9.
  for (const Case& c : cases) EXPECT_EQ(take(StrFromDouble(c.value, c.decimals)), c.text);
  // Long results are written in full.
  EXPECT_EQ(take(StrFromDouble(1e60, 0)), "999999999999999949387135297074018866963645011013410073083904");
}

TEST(CStringNumbers, TextToNumbers) {
  EXPECT_EQ(StrToLong("  -12x"), -12);
  EXPECT_EQ(StrToLong("+7"), 7);
  EXPECT_EQ(StrToLong("x1"), 0);
  EXPECT_EQ(StrToLong(nullptr), 0);

  struct LongCase {
    const char* text;
    long value;
    bool ok;
  } longs[] = {{"12x", 12, true}, {"abc", 0, true}, {" 40", 40, true}, {nullptr, 0, false}};
  for (const LongCase& c : longs) {
    // Starts as the opposite of the expected flag, so a call that never sets it fails. The flag
    // tells of null, not of missing digits: "abc" gives 0 and true.
    bool ok = !c.ok;
    EXPECT_EQ(StrToLongChecked(c.text, ok), c.value);
    EXPECT_EQ(ok, c.ok);
  }

  // The two lengths on either side of the limit: 30 characters are read, 31 are refused with 0.
  const std::string thirty(30, '1'), thirtyOne(31, '1');
  struct DoubleCase {
    const char* text;
    double value;
    bool ok;
  } doubles[] = {
      {"3,5", 3.5, true},
      {"3.5", 3.5, true},
      {"abc", 0.0, true},
      {"-2,25e1", -22.5, true},
      {"1,5,7", 1.5, true},
      {thirty.c_str(), 111111111111111111111111111111.0, true},
      {thirtyOne.c_str(), 0.0, false},
      {nullptr, 0.0, false},
  };
  for (const DoubleCase& c : doubles) {
    bool ok = !c.ok;
    // A comma counts as the decimal point, and reading ends at a second one, so "1,5,7" gives 1.5.
    EXPECT_DOUBLE_EQ(StrToDouble(c.text, ok), c.value);
    EXPECT_EQ(ok, c.ok);
  }
  char text[] = "1,5";
  bool ok = false;
  StrToDouble(text, ok);
  EXPECT_STREQ(text, "1,5");  // the caller's text stays
}

TEST(CStringFields, StrField) {
  struct Case {
    const char* text;
    int n, maxLength;
    int result;
    std::string dest;  // "####" when untouched
  } cases[] = {
      {"a;;c", 1, 10, 1, "a"},
      {"a;;c", 2, 10, 0, ""},
      {"a;;c", 3, 10, 1, "c"},
      {"a;;c", 4, 10, 0, ""},
      {"abcdef", 1, 3, -6, "####"},
      {"ab;cdef", 2, 3, -4, "####"},
      {"ab;cde", 2, 3, 3, "cde"},
      {"abc", 0, 10, 3, "abc"},
      {"a;b", -1, 10, 3, "a;b"},
      {"a;b", 0, 2, -3, "####"},
      {"", 1, 5, 0, ""},
      {"a;", 2, 5, 0, ""},
      {";x", 1, 5, 0, ""},
      {"one;two;three", 3, 5, 5, "three"},
      {nullptr, 1, 5, -1, "####"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "null");
    char dest[16] = "####";
    // A field longer than the maximum gives its negative length and leaves the buffer untouched:
    // "cdef" with 3 gives -4. The maximum leaves out the terminator, so the buffer needs one more
    // byte. Numbers below 1 take the whole text, and a field that is missing looks like an empty
    // one.
    EXPECT_EQ(StrField(dest, c.maxLength, c.n, c.text, ';'), c.result);
    EXPECT_STREQ(dest, c.dest.c_str());
  }
  EXPECT_EQ(StrField(nullptr, 5, 1, "a", ';'), -1);
}

TEST(CStringFields, ReplaceAll) {
  struct Case {
    const char* text;
    const char* search;
    const char* replacement;
    std::string result;
  } cases[] = {
      {"aXbXc", "X", "XX", "aXXbXXc"},                            // the replacement is not searched again
      {"aXbXc", "", "Y", "aXbXc"},     {"aaa", "aa", "b", "ba"},  // left to right, no overlap
      {"abc", "abc", "", ""},          {"abc", "x", "y", "abc"},      {"", "x", "y", ""},
      {"a.b", ".", "::", "a::b"},      {nullptr, "a", "b", "<null>"}, {"a", nullptr, "b", "<null>"},
      {"a", "a", nullptr, "<null>"},
  };
  // An empty search text gives an unchanged copy instead of an endless loop. An empty result is
  // still a heap text; only a null argument gives null.
  for (const Case& c : cases) EXPECT_EQ(take(StrReplaceAll(c.text, c.search, c.replacement)), c.result);
}

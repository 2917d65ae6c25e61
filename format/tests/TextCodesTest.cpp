/*
 * Checks the text conversions as tables of input and expected output: unescaping, picking numbered
 * items, replacing, and coding durations and display texts as bytes. The tables are the
 * specification of the odd cases, such as wrapping bytes, missing items and cut parameters.
 * Expected bytes are written out by hand, so a change of coding shows up as a failing row.
 */
#include "format/TextCodes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(TextCodes, DecodeEscapes) {
  struct Case {
    std::string in;
    std::string out;
  };
  // A marker digit shifts the character after it: 1 takes 64 off, 2 adds 128, 3 adds 64, modulo
  // 256. So "2B" is 0x42 + 128 = 0xC2, and in "12A" the 2 is data: 0x32 - 64 wraps to 0xF2. The
  // explicit lengths keep zero bytes, and the split literal stops the hex escape from taking in
  // the A.
  const std::vector<Case> cases = {
      {"1A2B3C", std::string("\x01\xC2\x83", 3)},
      {"abc", "abc"},
      {"", ""},
      {"x1", "x1"},  // lone marker at the end
      {"12A", std::string("\xF2"
                          "A",
                          2)},          // pairs are read two at a time
      {"3\xC0", std::string(1, '\0')},  // 0xC0 + 64 wraps to 0
      {"1@", std::string(1, '\0')},
      {"4A", "4A"},
  };
  for (const Case& c : cases) EXPECT_EQ(format::DecodeEscapes(c.in), c.out) << c.in;
}

TEST(TextCodes, CollectNumberedLines) {
  struct Case {
    std::string in;
    std::string out;
  };
  const std::vector<Case> cases = {
      {"Licht;1Z:aus;1V:B0;2Z:an;2V:B1", "aus;an;"},
      {"1Z:Aus;2Z:Ein;", "Aus;Ein;"},
      {"T;1Z:a;3Z:c", "a;"},  // stops at the first missing number
      {"T;2Z:b", ""},
      {"T;11Z:x;1Z:y", "y;"},  // "11Z:" is not item 1
      {"T;1Z:;2Z:b", ";b;"},   // an empty item is present
      {"", ""},
      {"T;1Z:last", "last;"},
  };
  for (const Case& c : cases) EXPECT_EQ(format::CollectNumberedLines(c.in), c.out) << c.in;
  // Twelve items take the numbers to two digits, where "11Z:" contains "1Z:" and must not be taken
  // for it.
  std::string many = "T";
  std::string expected;
  for (int i = 1; i <= 12; ++i) {
    many += ";" + std::to_string(i) + "Z:s" + std::to_string(i);
    expected += "s" + std::to_string(i) + ";";
  }
  EXPECT_EQ(format::CollectNumberedLines(many), expected);
}

TEST(TextCodes, StringReplaceAllEndsWhenTheReplacementHoldsTheSearchedText) {
  struct Case {
    std::string text, from, to, out;
    std::size_t count;
  };
  // The count is that of replacements made, and inserted text is not searched again: "aaa" with a
  // to aa ends after 3. An empty search text changes nothing and counts 0.
  const std::vector<Case> cases = {
      {"a.b.c", ".", "..", "a..b..c", 2}, {"aaa", "a", "aa", "aaaaaa", 3}, {"xx", "x", "", "", 2},
      {"abab", "ab", "b", "bb", 2},       {"abc", "", "z", "abc", 0},      {"abc", "d", "z", "abc", 0},
      {"%%", "%", "%25", "%25%25", 2},
  };
  for (Case c : cases) {
    std::string text = c.text;
    EXPECT_EQ(format::StringReplaceAll(text, c.from, c.to), c.count) << c.text;
    EXPECT_EQ(text, c.out) << c.text;
  }
}

TEST(TextCodes, EncodeDurationCode) {
  struct Case {
    double seconds;
    int code;
  };
  // The high nibble is an exponent and the low one a mantissa, in quarter seconds. Parts of a
  // quarter round up: 1.1 s is 4.4 quarters and becomes 5. Beyond 61440 quarters the code is 208,
  // and negative times give 0.
  const std::vector<Case> cases = {
      {10, 0x2A},                                 // exponent 2, mantissa 10: 10 * 4 = 40
      {0, 0x00},    {0.25, 0x01},  {3.75, 0x0F},  // 15 * 1 = 15
      {4, 0x18},                                  // 16 needs exponent 1: 8 * 2
      {1.1, 0x05},  {15360, 0xCF},                // 15 * 4096 = 61440, the largest that fits
      {15361, 208}, {-5, 0x00},
  };
  for (const Case& c : cases) EXPECT_EQ(format::EncodeDurationCode(c.seconds), c.code) << c.seconds;
}

TEST(TextCodes, EncodeDisplayText) {
  struct Case {
    int kind;
    std::string text;
    std::string out;
  };
  // The kind selects the opening bytes, and 0x03 closes the text. An escape's number is added to a
  // base and cut to a byte: "\C-1;" gives 0x80 - 1 = 0x7F. "\S" needs three parameters, and
  // unreadable first and second ones become 1 and 0.
  const std::vector<Case> cases = {
      {1, "Hallo", "0x02,0x12,0x48,0x61,0x6C,0x6C,0x6F,0x03"},
      {2, "", "0x02,0x0A,0x12,0x03"},
      {0, "", "0x03"},
      {7, "A", "0x41,0x03"},
      {0, "&=", "0x3B,0x27,0x03"},
      {0, "a<<b<c", "0x61,0x0A,0x62,0x3C,0x63,0x03"},
      {0, "\xB0\xC4\xD6\xDC\xDF\xE4\xF6\xFC\xE9", "0x5E,0x5B,0x23,0x24,0x5F,0x7B,0x7C,0x7D,0xE9,0x03"},
      {0, "\\Crot;x", "0x11,0x81,0x78,0x03"},
      {0, "\\Fgr\xFCn;", "0x11,0x84,0x03"},
      {0, "\\C3;", "0x11,0x83,0x03"},
      {0, "\\Cpink;", "0x11,0x03"},
      {0, "\\C9223372036854775807;", "0x11,0x7F,0x03"},  // only the low byte counts
      {0, "\\C-1;", "0x11,0x7F,0x03"},
      {0, "\\Iok;", "0x13,0x85,0x03"},
      {0, "\\INachricht;", "0x13,0x87,0x03"},
      {0, "\\I1;", "0x13,0x80,0x03"},
      {0, "\\IROT;", "0x13,0x8B,0x03"},
      {0, "\\L2;", "0x16,0xF2,0x03"},
      {0, "\\L;", "0x16,0xF0,0x03"},
      {0, "\\S2,3,4;", "0x14,0xC2,0x1C,0xD3,0x1D,0xE4,0x03"},
      {0, "\\Sx,y,5;", "0x14,0xC1,0x1C,0xD0,0x1D,0xE5,0x03"},
      {0, "\\S1,2;", "0x03"},
      {0, "\\Crot", "0x11,0x81,0x03"},  // parameter up to the end of the text
      {0, "a\\", "0x61,0x03"},
  };
  for (const Case& c : cases) EXPECT_EQ(format::EncodeDisplayText(c.kind, c.text), c.out) << c.text;
}

TEST(TextCodes, EncodeDisplayTextLimits) {
  // The size is 10 for "0x02,0x12,", 5 for each character with its comma and 4 for the last
  // "0x03": 1004 in all. One character more gives the overflow word instead of a cut text.
  EXPECT_EQ(format::EncodeDisplayText(1, std::string(198, 'a')).size(), 10 + 198 * 5 + 4);
  EXPECT_EQ(format::EncodeDisplayText(1, std::string(199, 'a')), "OVERFLOW");
  // A parameter longer than 64 characters is cut; the escape still ends at ";".
  std::string text = "\\L" + std::string(100, '7') + ";z";
  EXPECT_EQ(format::EncodeDisplayText(0, text), "0x16,0xF7,0x7A,0x03");
  // The 64 blanks use up the parameter, so "rot" is cut off and no colour byte follows 0x11.
  EXPECT_EQ(format::EncodeDisplayText(0, "\\C" + std::string(64, ' ') + "rot;"), "0x11,0x03");
}

}  // namespace

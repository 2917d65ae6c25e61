/*
 * Pins down the edge cases of the compiler's text helpers and of OptionalText with small literal
 * inputs and their expected results. The tests share no state and can run in any order. The hash
 * test is the exception in style: it compares hashText with a slow reference written out in the
 * test itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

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
  // The row's text is printed on failure, because the loop gives all rows the same source line.
  for (const Case& c : cases) EXPECT_EQ(keyValue(c.text, c.key, c.sep), c.want) << c.text;
}

TEST(CompilerText, FieldsCountFromOneAndMissingOnesAreEmpty) {
  EXPECT_EQ(field("a;b;;d", 1, ';'), "a");
  EXPECT_EQ(field("a;b;;d", 3, ';'), "");
  EXPECT_EQ(field("a;b;;d", 4, ';'), "d");
  // A field past the end gives the same empty text as the empty third field, so the result alone
  // cannot tell them apart.
  EXPECT_EQ(field("a;b;;d", 5, ';'), "");
  EXPECT_EQ(field("abc", 1, ';'), "abc");
}

// The bytes are Windows-1252. \xDF and \xE9 must come back unchanged. The literals are split after
// \xFC and \xDC because the "c" or "C" that follows is a hex digit and would join the escape.
TEST(CompilerText, UpperTurnsOnlyAsciiLettersAndUmlauts) {
  EXPECT_EQ(platform::upperGerman("k\xFC"
                                  "che \xE4\xF6 \xDF \xE9"),
            "K\xDC"
            "CHE \xC4\xD6 \xDF \xE9");
}

TEST(CompilerText, NumbersReadTheLeadingPartOnly) {
  EXPECT_EQ(toLong("  -42abc"), -42);
  EXPECT_EQ(toLong("abc"), 0);
  // Too large for 32 bits, so the result stops at the highest value, 2^31 - 1.
  EXPECT_EQ(toLong("99999999999"), 2147483647);
  EXPECT_DOUBLE_EQ(toDouble("12,5 Grad"), 12.5);
  EXPECT_DOUBLE_EQ(toDouble("x1"), 0.0);
  // Starts as true so that the false expected below has to come from the call; the next call then
  // has to set it back to true.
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
  // The replacement is shorter than the searched text, so the second match moves while the first
  // is replaced.
  EXPECT_EQ(replaceAll("x;Licht;y;Licht", "Licht", "#3"), "x;#3;y;#3");
  // Replacements holding the searched text and an empty search end.
  EXPECT_EQ(replaceAll("a1b1", "1", "#1"), "a#1b#1");
  EXPECT_EQ(replaceAll("abc", "", "x"), "abc");
}

// The last bytes of a text are read in whole words: the hash of every
// length, at every start in a larger text, against the zero-padded words.
TEST(CompilerText, HashTextReadsTheLastBytesAsZeroPaddedWord) {
  // The reference: the length goes into the seed, then the text is mixed in 8 bytes at a time. An
  // empty text runs no round and depends on the seed alone.
  const auto padded = [](std::string_view bytes) {
    std::uint64_t h = 0x9E3779B97F4A7C15u ^ bytes.size();
    for (std::size_t i = 0; i < bytes.size(); i += 8) {
      std::uint64_t word = 0;
      // Byte k lands at bit 8 * k, and bytes past the end stay zero: 11 bytes give one full word
      // and one with only its low 3 bytes filled.
      for (std::size_t k = 0; k < 8 && i + k < bytes.size(); ++k)
        word |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i + k])) << (8 * k);
      h = (h ^ word) * 0xFF51AFD7ED558CCDu;
      h ^= h >> 32;
    }
    return static_cast<std::uint32_t>(h ^ (h >> 29));
  };
  std::string all;
  // 64 different byte values, many above 127, so a sign-extended char would change the hash.
  for (int c = 0; c < 64; ++c) all.push_back(static_cast<char>(200 + 13 * c));
  // Starts 0 to 7 cover each offset within a word, and lengths 0 to 24 cover up to three words
  // with every remainder. At most 31 of the 64 bytes are reached, so more text follows each view.
  for (std::size_t start = 0; start < 8; ++start)
    for (std::size_t length = 0; length <= 24; ++length) {
      const std::string_view text = std::string_view(all).substr(start, length);
      EXPECT_EQ(hashText(text), padded(text)) << "start " << start << " length " << length;
    }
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
  // The copy owns its text: appending to it leaves the source alone.
  EXPECT_EQ(*text, "Keller");
  EXPECT_EQ(copy.value_or(""), "Keller 2");
  EXPECT_FALSE(copy == text);

  // An empty text still counts as a value; only nullopt makes it none.
  copy = std::string("");
  EXPECT_TRUE(copy.has_value());
  EXPECT_TRUE(copy->empty());
  copy = std::nullopt;
  EXPECT_TRUE(copy == none);
}

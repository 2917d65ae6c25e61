/*
 * Checks the conversion between code page 1252 and UTF-8 in both directions, then the case rules.
 * The byte tests run through all 256 values, and fixed samples pin down what such loops can't
 * show, such as the exact UTF-8 bytes and the replacement of bad input. The block-wise upperGerman
 * is held against the one-byte rule.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Cp1252, EveryByteRoundTripsThroughUtf8) {
  // This includes 81, 8D, 8F, 90 and 9D, which the code page leaves unassigned; they must survive
  // as well.
  for (int b = 0; b < 256; ++b) {
    std::string one(1, static_cast<char>(b));
    EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(one)), one) << "byte " << b;
  }
}

TEST(Cp1252, KnownCharacters) {
  struct Case {
    const char* cp;
    const char* utf8;
  } cases[] = {
      {"\x80", "\xE2\x82\xAC"},  // €
      {"\xE4\xF6\xFC\xDF", "äöüß"},
      {"Gr\xFC\xDF Gott", "Grüß Gott"},
      {"\x84Zitat\x93", "„Zitat“"},
  };
  for (auto& c : cases) {
    EXPECT_EQ(cp1252ToUtf8(c.cp), c.utf8);
    EXPECT_EQ(utf8ToCp1252(c.utf8), c.cp);
  }
}

TEST(Cp1252, MalformedOrForeignUtf8BecomesQuestionMark) {
  EXPECT_EQ(utf8ToCp1252("a\xC3"), "a?");        // truncated sequence
  // Only the lead byte is replaced; the bracket after it is read again as a character of its own.
  EXPECT_EQ(utf8ToCp1252("\xC3(b"), "?(b");      // bad continuation
  // Three bytes form one character and give one question mark, not three.
  EXPECT_EQ(utf8ToCp1252("\xE4\xB8\xAD"), "?");  // CJK, not in the code page
  EXPECT_EQ(utf8ToCp1252("\xFF"), "?");
}

TEST(Cp1252, CaseTables) {
  // The sharp s has no capital in this code page and stays as it is.
  EXPECT_EQ(cp1252ToUpper("stra\xDF"
                          "e \xE4\xF6\xFC"),
            "STRA\xDF"
            "E \xC4\xD6\xDC");
  EXPECT_EQ(cp1252ToLower("\xC4RGER \xC9T\xC9"), "\xE4rger \xE9t\xE9");
  EXPECT_EQ(cp1252Upper(0xF7), 0xF7);  // division sign is no letter
  EXPECT_EQ(cp1252Lower(0xD7), 0xD7);  // multiplication sign
  for (int b = 0; b < 256; ++b) {
    unsigned char u = cp1252Upper(static_cast<unsigned char>(b));
    // Bytes without a capital are left out; a changed byte must come back through the lower table.
    if (u != b) {
      EXPECT_EQ(cp1252Lower(u), b) << "byte " << b;
    }
  }
}

// Eight bytes are turned at a time: every byte at every place of a longer
// text must follow the one-byte rule, whatever stands beside it.
TEST(Cp1252, UpperGermanTurnsEveryByteAtEveryPlaceByItsRule) {
  const unsigned char neighbours[] = {0x00, 0x1F, 0x20, 0x40, 0x60, 'a',  'z',  '{', 0x7F,
                                      0x80, 0xC4, 0xDF, 0xE3, 0xE4, 0xF6, 0xFC, 0xFF};
  int wrong = 0;
  for (int b = 0; b < 256; ++b) {
    // 19 bytes are two blocks of eight and a rest of three, so the tail is covered too.
    for (std::size_t place = 0; place < 19; ++place) {
      for (const unsigned char beside : neighbours) {
        std::string text(19, static_cast<char>(beside));
        text[place] = static_cast<char>(b);
        const std::string upper = upperGerman(text);
        for (std::size_t i = 0; i < text.size(); ++i)
          if (static_cast<unsigned char>(upper[i]) != upperGermanByte(static_cast<unsigned char>(text[i])))
            ++wrong;
      }
    }
  }
  // Mismatches are counted and checked once, as the loops make over 1.5 million comparisons.
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(upperGerman("k\xFC"
                        "che und \xE4pfel \xF6l \xDF"),
            "K\xDC"
            "CHE UND \xC4PFEL \xD6L \xDF");
}

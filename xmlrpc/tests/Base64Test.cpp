/*
 * Checks a Base64 encoder and its two decoders against tables of known pairs, and then against
 * each other by encoding bytes and decoding them again. The plain decoder ends at the first
 * foreign character and keeps what it has read so far, while the lenient one skips line breaks but
 * gives nothing for a group cut off by the end. The two rules differ on purpose, so a row moved
 * from one table to the other can need another result.
 */
#include <gtest/gtest.h>

#include <string>

#include "xmlrpc/Base64.h"

using namespace XmlRpc;

namespace {

std::string encode(const std::string& bytes) {
  return Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

std::string repeat(const std::string& part, int n) {
  std::string out;
  while (n-- > 0) out += part;
  return out;
}

}  // namespace

TEST(Base64Plain, EncodePadsFinalGroups) {
  struct Case {
    std::string bytes, text;
  } cases[] = {
      {"", ""},
      {"M", "TQ=="},
      {"Ma", "TWE="},
      {"Man", "TWFu"},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xff\xfe", 3), "AP/+"},
      {std::string(60, 'a'), repeat("YWFh", 20)},  // no line breaks
  };
  for (const Case& c : cases) {
    EXPECT_EQ(encode(c.bytes), c.text);
    EXPECT_EQ(Base64Decode(c.text), c.bytes);
  }
  // A null pointer gives empty text even with a length of 4, so it must be tested before the first
  // read.
  EXPECT_EQ(Base64Encode(nullptr, 4), "");
}

TEST(Base64Plain, DecodeStopsAtTheFirstForeignCharacter) {
  struct Case {
    std::string text, bytes;
  } cases[] = {
      {"TWFu\r\nTWFu", "Man"},  // CR ends the input
      {"TWFu TWFu", "Man"},
      {"T", ""},  // a single character gives nothing
      {"TW", "M"},
      {"TWE", "Ma"},
      {"TQ==TWFu", "M"},  // everything behind "=" is ignored
      {"TWFuT=Fu", "Man"},
      {"", ""},
      {"-_", ""},  // the URL-safe alphabet is foreign
      {std::string("TW\0Fu", 5), "M"},
  };
  for (const Case& c : cases) EXPECT_EQ(Base64Decode(c.text), c.bytes) << c.text;
}

TEST(Base64Plain, RoundTripOfAllByteValues) {
  std::string all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<char>(i));
  // Lengths 0, 37, 74 and so on leave 0, 1 and 2 bytes over in turn, so each form of padding makes
  // the round trip.
  for (std::size_t n = 0; n <= all.size(); n += 37) {
    std::string part = all.substr(0, n);
    EXPECT_EQ(Base64Decode(encode(part)), part);
  }
}

TEST(Base64Plain, CharacterClass) {
  for (char c : std::string("AZaz09+/")) EXPECT_TRUE(IsBase64Char(c)) << c;
  for (char c : std::string("=-_ \r\n.\xC4\xE4")) EXPECT_FALSE(IsBase64Char(c)) << c;
  // Tested apart, since a string built from a literal would end at the NUL.
  EXPECT_FALSE(IsBase64Char('\0'));
}

TEST(Base64Lenient, SkipsForeignCharactersAndDropsACutGroup) {
  struct Case {
    const char* text;
    std::string bytes;
  } cases[] = {
      {"QU\nJD\r\n", "ABC"},                 // line breaks anywhere
      {"QUJ", ""},                           // group cut off by the end
      {"QUJDRA", "ABC"},     {"QQ==", "A"},  // "=" third: one byte
      {"QUI=", "AB"},                        // "=" fourth: two bytes
      {"Q=QUJD", ""},                        // "=" second: nothing, and the end
      {"QUJD=QUJD", "ABC"},
  };
  for (const Case& c : cases) EXPECT_EQ(Base64DecodeLenient(c.text), c.bytes) << c.text;
}

TEST(Base64Plain, LineBreaksAfterEveryGroupCount) {
  std::string bytes(55, 'x');
  // 55 bytes make 18 full groups and one byte over: 72 characters, the line break at index 72,
  // then four more with "==" at 75.
  std::string text = Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), 18);
  ASSERT_EQ(text.size(), 73u + 4u);
  EXPECT_EQ(text[72], '\n');
  EXPECT_EQ(text.substr(75), "==");
  EXPECT_EQ(Base64DecodeLenient(text), bytes);
}

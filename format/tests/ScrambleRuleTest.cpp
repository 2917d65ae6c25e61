/*
 * Checks the scrambling rule, the header that carries the key, and the reading and writing of
 * scrambled text built on both. A line is reversed and then XORed byte by byte, leaving out bytes
 * for which the value before or after would be below 32; this keeps line breaks from arising and
 * lets the same step undo itself. The header holds the key as a shifted character, which the
 * reader needs before it can restore the first line. The last test compares the fast routines with
 * a plain loop over single bytes.
 */
#include "format/ScrambleRule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/ScrambledFile.h"
#include "format/ScrambledHeader.h"

namespace {

// Each byte stands at the index equal to its value, which the round trip test uses to find the
// origin of a stored byte.
std::string allBytes() {
  std::string s;
  for (int c = 0; c < 256; ++c) s += static_cast<char>(c);
  return s;
}

// Values on both sides of the powers of two, where the XOR begins to touch another bit, together
// with the limits of the random keys and the project key.
const std::vector<int> kKeys = {0,
                                1,
                                2,
                                31,
                                32,
                                33,
                                63,
                                64,
                                95,
                                127,
                                128,
                                129,
                                200,
                                254,
                                255,
                                format::kRandomKeyLow,
                                format::kRandomKeyHigh,
                                format::kProjectKey};

TEST(ScrambleLine, EveryByteSurvivesTheRoundTripForEveryEdgeKey) {
  const std::string plain = allBytes();
  for (int k : kKeys) {
    auto key = static_cast<unsigned char>(k);
    std::string scrambled = format::scrambleLine(plain, key);
    ASSERT_EQ(scrambled.size(), plain.size()) << "key " << k;
    EXPECT_EQ(format::DescrambleLine(scrambled, key), plain) << "key " << k;
    // The stored form never gains a line break or any other control byte.
    for (std::size_t i = 0; i < scrambled.size(); ++i) {
      auto stored = static_cast<unsigned char>(scrambled[i]);
      // Finds the byte that the stored one came from. Under key 0 the order is kept; otherwise
      // place 0 holds what stood last, here 0xFF from index 255.
      auto original = static_cast<unsigned char>(plain[k == 0 ? i : plain.size() - 1 - i]);
      if (original < 32) {
        EXPECT_EQ(stored, original) << "key " << k << " byte " << int(original);
      } else {
        EXPECT_GE(stored, 32) << "key " << k << " byte " << int(original);
      }
    }
  }
}

TEST(ScrambleLine, ReversesThenXorsOnlyWhereBothSidesArePrintable) {
  struct Case {
    std::string plain;
    unsigned char key;
    std::string scrambled;
  };
  const std::vector<Case> cases = {
      {"AB", 1, "C@"},           // reversed "BA", 'B'^1 = 'C', 'A'^1 = '@'
      {"A\tB", 1, "C\t@"},       // tab stays
      {"A", 64, "A"},            // 'A'^64 = 1 would fall below 32: kept
      {"\xE4x", 0x20, "X\xC4"},  // high bytes take part
      {"", 77, ""},
      {"abc", 0, "abc"},  // key 0: no reversal either
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format::scrambleLine(c.plain, c.key), c.scrambled) << c.plain;
    // The same pair is checked backwards. A byte changed by the XOR is at least 32 on both sides,
    // so the second pass changes it back, and a byte that was kept is kept again.
    EXPECT_EQ(format::DescrambleLine(c.scrambled, c.key), c.plain) << c.plain;
  }
}

TEST(ScrambledHeader, KeyCharacterCarriesTheKeyAtBothPlaces) {
  std::string header = format::makeHeaderLine(50, 'x', 'y');
  ASSERT_EQ(header.size(), format::kHeaderLength);
  EXPECT_EQ(header.substr(0, 10), "@KVR317 - ");
  EXPECT_EQ(header[11], static_cast<char>(50 + format::kKeyOffset));
  EXPECT_EQ(format::keyFromHeader(header, format::KeyPlace::Index11), 50);
  // In a header of 13 characters the second to last is index 11 as well, so both places give the
  // same key. They differ only for first lines of another length.
  EXPECT_EQ(format::keyFromHeader(header, format::KeyPlace::SecondToLast), 50);
  EXPECT_EQ(format::keyFromHeader("@KVR317 - a", format::KeyPlace::Index11), std::nullopt);
  // One character has no second to last, which must give nullopt and not a read before the start.
  EXPECT_EQ(format::keyFromHeader("@", format::KeyPlace::SecondToLast), std::nullopt);
  EXPECT_TRUE(format::hasHeaderMagic("@KVR317"));
  // The magic is seven characters long and this is one short. It alone does not make a project
  // header, as the "@KVR317abc" case shows.
  EXPECT_FALSE(format::hasHeaderMagic("@KVR31"));
  EXPECT_TRUE(format::hasProjectHeader("@KVR317 - abc"));
  EXPECT_FALSE(format::hasProjectHeader("@KVR317abc"));
}

TEST(ScrambledHeader, RandomKeysAndFillersStayInTheirRanges) {
  format::HeaderRandom random(12345);
  // The generator is seeded, so these 2000 draws are the same on every run.
  for (int i = 0; i < 2000; ++i) {
    unsigned char key = random.key();
    ASSERT_GE(key, format::kRandomKeyLow);
    ASSERT_LE(key, format::kRandomKeyHigh);
    auto keyChar = static_cast<unsigned char>(key + format::kKeyOffset);
    // The shifted key must stay a visible character: above the blank and below 127.
    ASSERT_GT(keyChar, 32);
    ASSERT_LT(keyChar, 127);
    std::string header = random.header(key, format::kProgramFillers);
    ASSERT_GE(header[10], '0');
    ASSERT_LE(header[10], 'z');
    ASSERT_GE(header[12], '0');
    ASSERT_LE(header[12], 'z');
    ASSERT_EQ(format::keyFromHeader(header, format::KeyPlace::Index11), key);
  }
  // Keys 3 and 6 are refused, as the header has to stay one line and some shifted keys would not
  // fit into it. Callers have to ask before they build a header for a key of their own choice.
  EXPECT_FALSE(format::headerCanCarry(3));
  EXPECT_FALSE(format::headerCanCarry(6));
  EXPECT_TRUE(format::headerCanCarry(format::kProjectKey));
}

TEST(ScrambledFile, FileRoundTripCarriesEveryByteButLineBreaks) {
  std::string line;
  for (int c = 0; c < 256; ++c)
    if (c != '\n' && c != '\r') line += static_cast<char>(c);
  for (int k : kKeys) {
    auto key = static_cast<unsigned char>(k);
    // A few of the edge keys may have no header that can hold them; they are covered by the tests
    // on single lines.
    if (!format::headerCanCarry(key)) continue;
    format::ScrambledTextWriter writer(key, format::makeHeaderLine(key, '0', 'z'));
    ASSERT_TRUE(writer.addLine(line));
    ASSERT_TRUE(writer.addLine(""));
    ASSERT_TRUE(writer.addLine("zweite Zeile"));
    format::ScrambledText text = format::readScrambledText(writer.bytes());
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_TRUE(text.scrambled);
    EXPECT_EQ(text.key, key);
    ASSERT_EQ(text.lines.size(), 3u);
    EXPECT_EQ(text.lines[0].text, line) << "key " << k;
    EXPECT_EQ(text.lines[1].text, "");
    EXPECT_EQ(text.lines[2].text, "zweite Zeile");
    EXPECT_EQ(text.lines[2].number, 4u);
  }
}

TEST(ScrambledFile, WriterRefusesWhatNoLineCanCarry) {
  format::ScrambledTextWriter writer(40, format::makeHeaderLine(40, '0', '0'));
  const std::string before = writer.bytes();
  EXPECT_FALSE(writer.addLine("a\nb"));
  EXPECT_FALSE(writer.addLine("ab\r"));
  // A carriage return is refused at either end: reversal moves one at the front to the back, where
  // it would run into the stored line end.
  EXPECT_FALSE(writer.addLine("\rab"));
  EXPECT_EQ(writer.bytes(), before);

  format::ScrambledTextWriter plain = format::ScrambledTextWriter::plain();
  // As the first line of a plain file this would be taken for a header and the rest would be
  // descrambled. Further down it does no harm, since only the first line decides.
  EXPECT_FALSE(plain.addLine("@KVR317 - looks scrambled"));
  EXPECT_TRUE(plain.addLine("erste"));
  EXPECT_TRUE(plain.addLine("@KVR317 later is fine"));
}

TEST(ScrambledFile, PlainFileReadsAsItself) {
  // With default options the "." line and the empty line are returned too, and the last line needs
  // no line end.
  const std::string bytes = ".\r\nQUENTA\r\n@Config\nVER=1\r\n\r\nlast without end";
  format::ScrambledText text = format::readScrambledText(bytes);
  ASSERT_TRUE(text.ok);
  EXPECT_FALSE(text.scrambled);
  std::vector<std::string> lines;
  for (auto& l : text.lines) lines.push_back(l.text);
  EXPECT_EQ(lines, (std::vector<std::string>{".", "QUENTA", "@Config", "VER=1", "", "last without end"}));
}

TEST(ScrambledFile, ShortLinesSkippedBeforeTheCarriageReturnIsRemoved) {
  format::ScrambledReadOptions options;
  options.minLineLength = 2;
  // Lengths before the carriage return is removed are 2, 1, 0 and 2, so "y" and the empty line go.
  // Skipped lines still count, which makes "ab" number 4.
  format::ScrambledText text = format::readScrambledText("x\r\ny\n\nab\n", options);
  ASSERT_TRUE(text.ok);
  ASSERT_EQ(text.lines.size(), 2u);
  EXPECT_EQ(text.lines[0].text, "x");  // "x\r" has two characters
  EXPECT_EQ(text.lines[1].text, "ab");
  EXPECT_EQ(text.lines[1].number, 4u);
}

TEST(ScrambledFile, HeaderFaultsAreReported) {
  format::ScrambledReadOptions required;
  required.requireHeader = true;
  EXPECT_FALSE(format::readScrambledText("plain\r\n", required).ok);
  EXPECT_FALSE(format::readScrambledText("", required).ok);
  format::ScrambledReadOptions index11;
  index11.keyPlace = format::KeyPlace::Index11;
  // The magic is there, but seven characters do not reach index 11, so no key can be read.
  format::ScrambledText shortHeader = format::readScrambledText("@KVR317\r\nabc\r\n", index11);
  EXPECT_FALSE(shortHeader.ok);
  EXPECT_FALSE(shortHeader.error.empty());
  EXPECT_FALSE(format::readScrambledFile("/nonexistent/dir/file.KVR").ok);
}

}  // namespace

// Sixteen or eight bytes are done at a time (from both ends in place):
// every byte at every place of texts of every length against the one-byte
// rule.
TEST(ScrambleRule, WordWiseReversalAndSumFollowTheByteRule) {
  // Key 0 is reversed here too, unlike in scrambleLine, which leaves such a line as it is. Callers
  // of the fast routines have to handle that difference themselves.
  for (const unsigned char key : {0, 1, 40, 90, 119, 255}) {
    for (std::size_t length = 0; length <= 80; ++length) {
      for (int start = 0; start < 256; start += 7) {
        std::string text;
        // 37 is odd, so up to 80 bytes in a row are all different, and a byte put in the wrong
        // place cannot go unnoticed.
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>((start + 37 * i) % 256));
        std::string expected(text.rbegin(), text.rend());
        std::uint32_t sum = 0;
        bool breaks = false;
        for (char& c : expected) {
          // Looked at before the XOR, which makes no difference to the result: line breaks are
          // below 32, so they are neither changed nor produced.
          breaks = breaks || c == '\r' || c == '\n';
          c = static_cast<char>(format::xorByte(static_cast<unsigned char>(c), key));
          // The sum is taken over the bytes after the XOR, since the checksum is defined on the
          // restored text.
          sum += static_cast<unsigned char>(c);
        }
        std::string out(length, '\0');
        std::uint64_t lineBreaks = 0;
        // Returns the place behind the last byte written, so a caller can go on from there. For
        // length 0 that is the start itself.
        EXPECT_EQ(format::reverseUnderKey(text, key, out.data(), &lineBreaks), out.data() + length);
        EXPECT_EQ(out, expected) << "key " << int{key} << " length " << length;
        // Only zero or not zero is checked, so the value must not be taken for a number of line
        // breaks.
        EXPECT_EQ(lineBreaks != 0, breaks) << "key " << int{key} << " length " << length;
        EXPECT_EQ(format::sumUnderKey(text, key), sum) << "key " << int{key} << " length " << length;
        std::string inPlace = text;
        // Working from both ends, the routine must not overwrite a byte it has still to read.
        // Lengths that are no multiple of eight leave a middle part where that would show.
        EXPECT_EQ(format::reverseInPlaceUnderKey(inPlace.data(), inPlace.size(), key), sum)
            << "key " << int{key} << " length " << length;
        EXPECT_EQ(inPlace, expected) << "in place, key " << int{key} << " length " << length;
      }
    }
  }
}

#pragma once
// The per-line scramble of the system's text files and the fixed values of
// their key: one reversal plus an XOR that leaves control characters alone.
#include <cstdint>
#include <string>
#include <string_view>

namespace format {

// Key character in a header = key + kKeyOffset (same in every program and
// for every file kind, also for the files supplied with the system).
inline constexpr unsigned char kKeyOffset = 7;

// Range of the keys drawn at random per write (program file, global data
// file); the key character then lies in 47..126, printable and below 128.
inline constexpr unsigned char kRandomKeyLow = 40;
inline constexpr unsigned char kRandomKeyHigh = 119;

// Fixed key of the project source (key character 'a').
inline constexpr unsigned char kProjectKey = 90;

// True when the byte takes part in the XOR with this key: the byte and its
// XOR are both 32 or above. The test is the same before and after the XOR.
constexpr bool xorApplies(unsigned char c, unsigned char key) {
  return c >= 32 && static_cast<unsigned char>(c ^ key) >= 32;
}

constexpr unsigned char xorByte(unsigned char c, unsigned char key) {
  return xorApplies(c, key) ? static_cast<unsigned char>(c ^ key) : c;
}

// The text reversed, each byte through xorByte, written to `out` (as many
// bytes as the text); eight bytes at a time. The end of what was written.
// With `lineBreaks`, a bit is set there for each CR or LF of the text.
char* reverseUnderKey(std::string_view text, unsigned char key, char* out,
                      std::uint64_t* lineBreaks = nullptr);
// The sum of the text's bytes each through xorByte.
std::uint32_t sumUnderKey(std::string_view text, unsigned char key);
// reverseUnderKey in place: the text's bytes reversed, each through
// xorByte. The sum of the bytes it leaves there.
std::uint32_t reverseInPlaceUnderKey(char* text, std::size_t size, unsigned char key);

// Key 0 leaves a line as it is (no reversal either). Both keep the length.
void scrambleLineInPlace(std::string& line, unsigned char key);
void descrambleLineInPlace(std::string& line, unsigned char key);
std::string scrambleLine(std::string_view line, unsigned char key);
std::string DescrambleLine(std::string_view line, unsigned char key);

}  // namespace format

#pragma once
// Header line of a scrambled text file: "@KVR317 - " + filler + key
// character + filler (13 characters), and the random draws for it.
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace format {

inline constexpr std::string_view kHeaderMagic = "@KVR317";      // first 7 characters
inline constexpr std::string_view kHeaderPrefix = "@KVR317 - ";  // 10 characters
inline constexpr std::size_t kHeaderLength = 13;
inline constexpr std::size_t kHeaderKeyIndex = 11;

// Filler ranges: project source and global data file draw from 32..111,
// the program file from '0'..'z'.
struct FillerRange {
  unsigned char low;
  unsigned char high;
};
inline constexpr FillerRange kProjectFillers{32, 111};
inline constexpr FillerRange kProgramFillers{'0', 'z'};

// Where a reader finds the key character.
enum class KeyPlace {
  SecondToLast,  // second-to-last character of the line (most readers)
  Index11,       // character at index 11 (the engine's program-file reader)
};

// First 7 characters are "@KVR317".
bool hasHeaderMagic(std::string_view line);
// "@" followed by "KVR317 -" (the project-source reader's test).
bool hasProjectHeader(std::string_view line);

// The key carried by a header line, or nothing when the line is too short
// to hold the key character at that place. Does not test the magic.
std::optional<unsigned char> keyFromHeader(std::string_view line, KeyPlace place = KeyPlace::SecondToLast);

std::string makeHeaderLine(unsigned char key, char filler1, char filler2);

// A header can carry the key: its key character is no line feed or carriage
// return (keys 3 and 6 with the offset 7 cannot be stored).
bool headerCanCarry(unsigned char key);

// Random source for keys and fillers, seeded from the clock once per write.
class HeaderRandom {
 public:
  HeaderRandom();
  explicit HeaderRandom(unsigned seed);
  unsigned char key();  // kRandomKeyLow..kRandomKeyHigh
  char filler(FillerRange range);
  // Header with two fillers drawn from range (first filler drawn first).
  std::string header(unsigned char key, FillerRange range);
  unsigned char inRange(unsigned char low, unsigned char high);

 private:
  std::mt19937 gen_;
};

}  // namespace format

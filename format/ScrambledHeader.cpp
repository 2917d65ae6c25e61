/*
 * Builds and reads the header line that carries a file's key, and draws random keys and fillers.
 * The key travels as one character shifted by kKeyOffset modulo 256, so building and reading must
 * use the same shift.
 */
#include "format/ScrambledHeader.h"

#include <chrono>

#include "format/ScrambleRule.h"

namespace format {

bool hasHeaderMagic(std::string_view line) {
  return line.substr(0, kHeaderMagic.size()) == kHeaderMagic;
}

bool hasProjectHeader(std::string_view line) {
  return line.substr(0, 9) == "@KVR317 -";
}

std::optional<unsigned char> keyFromHeader(std::string_view line, KeyPlace place) {
  std::size_t index = 0;
  if (place == KeyPlace::Index11) {
    if (line.size() <= kHeaderKeyIndex) return std::nullopt;
    index = kHeaderKeyIndex;
  } else {
    if (line.size() < 2) return std::nullopt;
    // In a 13-character header this is 13 - 2 = 11, the character Index11 picks too; the two
    // places differ only at other lengths.
    index = line.size() - 2;
  }
  // Wraps as a byte: 'a' (97) gives key 90, and character 1 gives key 250.
  return static_cast<unsigned char>(static_cast<unsigned char>(line[index]) - kKeyOffset);
}

std::string makeHeaderLine(unsigned char key, char filler1, char filler2) {
  std::string line(kHeaderPrefix);
  line += filler1;
  line += static_cast<char>(static_cast<unsigned char>(key + kKeyOffset));
  line += filler2;
  return line;
}

bool headerCanCarry(unsigned char key) {
  auto c = static_cast<unsigned char>(key + kKeyOffset);
  return c != '\n' && c != '\r';
}

HeaderRandom::HeaderRandom()
    : gen_(static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()) ^
           std::random_device{}()) {}

HeaderRandom::HeaderRandom(unsigned seed) : gen_(seed) {}

unsigned char HeaderRandom::inRange(unsigned char low, unsigned char high) {
  // Drawn as int because the standard distribution does not allow character types.
  std::uniform_int_distribution<int> dist(low, high);
  return static_cast<unsigned char>(dist(gen_));
}

unsigned char HeaderRandom::key() {
  return inRange(kRandomKeyLow, kRandomKeyHigh);
}

char HeaderRandom::filler(FillerRange range) {
  return static_cast<char>(inRange(range.low, range.high));
}

std::string HeaderRandom::header(unsigned char key, FillerRange range) {
  // Separate statements fix the draw order; as call arguments it would be unspecified.
  char f1 = filler(range);
  char f2 = filler(range);
  return makeHeaderLine(key, f1, f2);
}

}  // namespace format

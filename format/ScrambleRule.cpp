#include "format/ScrambleRule.h"

#include <algorithm>
#include <cstring>

namespace format {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101u;
constexpr std::uint64_t kTops = 0x8080808080808080u;
constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;

// Top bit of each byte set where the byte is 32 or above.
std::uint64_t bytesFrom32(std::uint64_t v) {
  const std::uint64_t t = v & 0xE0E0E0E0E0E0E0E0u;
  return ((t & kLow7) + kLow7) | t;
}

// xorByte on eight bytes at once: the XOR where the byte and its XOR are
// both 32 or above.
std::uint64_t xorWord(std::uint64_t v, unsigned char key) {
  const std::uint64_t keys = kOnes * key;
  const std::uint64_t applies = (bytesFrom32(v) & bytesFrom32(v ^ keys) & kTops) >> 7;
  return v ^ (keys & (applies * 0xFF));
}

// Top bit set for a byte equal to CR or LF (it turns to zero under the
// XOR); exact wherever one of them stands, which is all that is asked.
std::uint64_t lineBreakBits(std::uint64_t v) {
  const auto zeroBytes = [](std::uint64_t w) { return (w - kOnes) & ~w & kTops; };
  return zeroBytes(v ^ (kOnes * '\r')) | zeroBytes(v ^ (kOnes * '\n'));
}

// The sum of a word's eight bytes: four sums of two bytes, then the four
// added in the top lane.
std::uint32_t byteSum(std::uint64_t v) {
  constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFu;
  const std::uint64_t pairs = (v & kEvenBytes) + ((v >> 8) & kEvenBytes);
  return static_cast<std::uint32_t>((pairs * 0x0001000100010001u) >> 48);
}

// The eight bytes at `low` and the eight before `high`, each reversed and
// through xorWord, written in each other's place; both are read first, so
// they may overlap. Gives what now stands at low and at high - 8.
struct SwappedEnds {
  std::uint64_t low, high;
};
SwappedEnds swapEnds(char* low, char* high, unsigned char key) {
  std::uint64_t a, b;
  std::memcpy(&a, low, 8);
  std::memcpy(&b, high - 8, 8);
  a = xorWord(__builtin_bswap64(a), key);
  b = xorWord(__builtin_bswap64(b), key);
  std::memcpy(low, &b, 8);
  std::memcpy(high - 8, &a, 8);
  return {b, a};
}

}  // namespace

char* reverseUnderKey(std::string_view text, unsigned char key, char* out, std::uint64_t* lineBreaks) {
  std::uint64_t breaks = 0;
  std::size_t left = text.size();
  for (; left >= 8; left -= 8, out += 8) {
    std::uint64_t v;
    std::memcpy(&v, text.data() + left - 8, 8);
    v = __builtin_bswap64(v);
    if (lineBreaks) breaks |= lineBreakBits(v);
    v = xorWord(v, key);
    std::memcpy(out, &v, 8);
  }
  if (left > 0 && text.size() >= 8) {
    // The first eight bytes once more: they end the output, over bytes
    // already written with the same values.
    std::uint64_t v;
    std::memcpy(&v, text.data(), 8);
    v = __builtin_bswap64(v);
    if (lineBreaks) breaks |= lineBreakBits(v);
    v = xorWord(v, key);
    std::memcpy(out + left - 8, &v, 8);
    out += left;
    left = 0;
  } else if (left >= 4) {
    // A text of four to seven bytes: its first and its last four bytes.
    std::uint32_t first, last;
    std::memcpy(&first, text.data(), 4);
    std::memcpy(&last, text.data() + left - 4, 4);
    const std::uint64_t a = __builtin_bswap32(first), b = __builtin_bswap32(last);
    if (lineBreaks) breaks |= lineBreakBits(a) | lineBreakBits(b);
    const auto lastOut = static_cast<std::uint32_t>(xorWord(b, key));
    const auto firstOut = static_cast<std::uint32_t>(xorWord(a, key));
    std::memcpy(out, &lastOut, 4);
    std::memcpy(out + left - 4, &firstOut, 4);
    out += left;
    left = 0;
  }
  while (left > 0) {
    const auto c = static_cast<unsigned char>(text[--left]);
    if (c == '\r' || c == '\n') breaks |= 1;
    *out++ = static_cast<char>(xorByte(c, key));
  }
  if (lineBreaks) *lineBreaks |= breaks;
  return out;
}

std::uint32_t sumUnderKey(std::string_view text, unsigned char key) {
  std::uint32_t sum = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t v;
    std::memcpy(&v, text.data() + i, 8);
    sum += byteSum(xorWord(v, key));
  }
  for (; i < text.size(); ++i) sum += xorByte(static_cast<unsigned char>(text[i]), key);
  return sum;
}

std::uint32_t reverseInPlaceUnderKey(char* text, std::size_t size, unsigned char key) {
  std::uint32_t sum = 0;
  char* low = text;
  char* high = text + size;
  // Eight bytes from each end change places.
  for (; high - low >= 16; low += 8, high -= 8) {
    const SwappedEnds ends = swapEnds(low, high, key);
    sum += byteSum(ends.low) + byteSum(ends.high);
  }
  // The middle: the first and the last eight (or four) bytes, which may
  // overlap, both read before either is written; where they overlap both
  // write the same bytes, which are summed once.
  const auto rest = static_cast<std::size_t>(high - low);
  if (rest >= 8) {
    const SwappedEnds ends = swapEnds(low, high, key);
    sum += byteSum(ends.low);
    if (rest > 8) sum += byteSum(ends.high >> (8 * (16 - rest)));
  } else if (rest >= 4) {
    std::uint32_t a, b;
    std::memcpy(&a, low, 4);
    std::memcpy(&b, high - 4, 4);
    const auto restored = [key](std::uint32_t v) {
      return static_cast<std::uint32_t>(xorWord(__builtin_bswap32(v), key));
    };
    a = restored(a);
    b = restored(b);
    std::memcpy(low, &b, 4);
    std::memcpy(high - 4, &a, 4);
    sum += byteSum(b);
    if (rest > 4) sum += byteSum(a >> (8 * (8 - rest)));
  } else {
    for (; high - low >= 2; ++low, --high) {
      const auto a = xorByte(static_cast<unsigned char>(*low), key);
      const auto b = xorByte(static_cast<unsigned char>(high[-1]), key);
      *low = static_cast<char>(b);
      high[-1] = static_cast<char>(a);
      sum += a + b;
    }
    if (low < high) {
      const auto c = xorByte(static_cast<unsigned char>(*low), key);
      *low = static_cast<char>(c);
      sum += c;
    }
  }
  return sum;
}

namespace {
void xorAll(std::string& line, unsigned char key) {
  for (char& ch : line) ch = static_cast<char>(xorByte(static_cast<unsigned char>(ch), key));
}
}  // namespace

void scrambleLineInPlace(std::string& line, unsigned char key) {
  if (key == 0) return;
  std::reverse(line.begin(), line.end());
  xorAll(line, key);
}

void descrambleLineInPlace(std::string& line, unsigned char key) {
  if (key == 0) return;
  xorAll(line, key);
  std::reverse(line.begin(), line.end());
}

std::string scrambleLine(std::string_view line, unsigned char key) {
  std::string out(line);
  scrambleLineInPlace(out, key);
  return out;
}

std::string DescrambleLine(std::string_view line, unsigned char key) {
  std::string out(line);
  descrambleLineInPlace(out, key);
  return out;
}

}  // namespace format

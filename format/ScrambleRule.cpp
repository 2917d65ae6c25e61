#include "format/ScrambleRule.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// The same sixteen bytes at a time.
__m128i reversed16(__m128i v) {
  v = _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 1, 2, 3));
  v = _mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  v = _mm_shufflehi_epi16(v, _MM_SHUFFLE(2, 3, 0, 1));
  return _mm_or_si128(_mm_slli_epi16(v, 8), _mm_srli_epi16(v, 8));
}

__m128i from32(__m128i v) {
  return _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(32)), v);
}

__m128i xor16(__m128i v, __m128i keys) {
  const __m128i x = _mm_xor_si128(v, keys);
  return _mm_xor_si128(v, _mm_and_si128(keys, _mm_and_si128(from32(v), from32(x))));
}

__m128i lineBreaks16(__m128i v) {
  return _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
}

__m128i load16(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
void store16(char* p, __m128i v) {
  _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Both ends' sixteen bytes, as swapEnds; gives what now stands at low and
// at high - 16.
struct SwappedEnds16 {
  __m128i low, high;
};
SwappedEnds16 swapEnds16(char* low, char* high, __m128i keys) {
  const __m128i a = xor16(reversed16(load16(low)), keys);
  const __m128i b = xor16(reversed16(load16(high - 16)), keys);
  store16(low, b);
  store16(high - 16, a);
  return {b, a};
}
#endif

}  // namespace

char* reverseUnderKey(std::string_view text, unsigned char key, char* out, std::uint64_t* lineBreaks) {
  std::uint64_t breaks = 0;
  std::size_t left = text.size();
#if defined(__SSE2__)
  if (left >= 16) {
    const __m128i keys = _mm_set1_epi8(static_cast<char>(key));
    __m128i found = _mm_setzero_si128();
    for (; left >= 16; left -= 16, out += 16) {
      const __m128i v = load16(text.data() + left - 16);
      found = _mm_or_si128(found, lineBreaks16(v));
      store16(out, xor16(reversed16(v), keys));
    }
    if (left > 0) {
      // The first sixteen bytes once more, as below.
      const __m128i v = load16(text.data());
      found = _mm_or_si128(found, lineBreaks16(v));
      store16(out + left - 16, xor16(reversed16(v), keys));
      out += left;
      left = 0;
    }
    if (lineBreaks && _mm_movemask_epi8(found) != 0) *lineBreaks |= 1;
    return out;
  }
#endif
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
#if defined(__SSE2__)
  if (size >= 16) {
    const __m128i keys = _mm_set1_epi8(static_cast<char>(key));
    const __m128i zero = _mm_setzero_si128();
    __m128i sums = zero;  // two lanes of byte sums
    for (; high - low >= 32; low += 16, high -= 16) {
      const SwappedEnds16 ends = swapEnds16(low, high, keys);
      sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_sad_epu8(ends.low, zero), _mm_sad_epu8(ends.high, zero)));
    }
    const auto rest = static_cast<std::size_t>(high - low);
    if (rest >= 16) {
      // As below: the high end's bytes beyond the low end's are summed.
      alignas(16) static constexpr unsigned char kTail[32] = {
          0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,
          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
      const SwappedEnds16 ends = swapEnds16(low, high, keys);
      const __m128i beyond =
          _mm_and_si128(ends.high, load16(reinterpret_cast<const char*>(kTail) + rest - 16));
      sums = _mm_add_epi64(sums, _mm_add_epi64(_mm_sad_epu8(ends.low, zero), _mm_sad_epu8(beyond, zero)));
      low = high;
    }
    sum = static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums)) +
          static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
  }
#endif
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

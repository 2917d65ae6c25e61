/*
 * Converts Windows-1252 text to and from UTF-8 one character at a time and changes letter case
 * directly on the single bytes. Both conversions pass through a code point and share the table
 * kHigh, read forwards by index and backwards by search. The upperGerman functions follow a
 * narrower rule than cp1252ToUpper and handle eight bytes at once, with upperGermanByte finishing
 * the remainder, so the word and byte forms must agree.
 */
#include "platform/Cp1252.h"

#include <cstdint>
#include <cstring>

namespace platform {
namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Three bytes are the longest form needed, since cp1252ToUnicode yields nothing above U+FFFF: the
// euro sign U+20AC becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

char32_t cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kHigh[byte - 0x80];
  return byte;
}

unsigned char unicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<unsigned char>(cp);
  // Of the code points U+0080 to U+009F only the five undefined ones are in the table: U+0081
  // gives 0x81, but U+0080 gives '?'.
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == cp) return static_cast<unsigned char>(0x80 + i);
  return '?';
}

std::string cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) appendUtf8(out, cp1252ToUnicode(c));
  return out;
}

std::string utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      out.push_back('?');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back('?');
      // Only one byte is skipped, so the next is examined afresh: E2 82 41 gives '?', '?' and 'A'.
      ++i;
      continue;
    }
    out.push_back(static_cast<char>(unicodeToCp1252(cp)));
    i += extra + 1;
  }
  return out;
}

unsigned char cp1252Upper(unsigned char b) {
  if (b >= 'a' && b <= 'z') return b - 32;
  // 0xF7 is the division sign and 32 below it lies the multiplication sign, so neither takes part.
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return b - 32;
  if (b == 0x9A || b == 0x9C || b == 0x9E) return b - 16;  // š œ ž
  if (b == 0xFF) return 0x9F;                              // ÿ → Ÿ
  return b;
}

unsigned char cp1252Lower(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return b + 32;
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return b + 32;
  if (b == 0x8A || b == 0x8C || b == 0x8E) return b + 16;
  if (b == 0x9F) return 0xFF;
  return b;
}

std::string cp1252ToUpper(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(cp1252Upper(static_cast<unsigned char>(c)));
  return out;
}

std::string cp1252ToLower(std::string_view text) {
  std::string out(text);
  for (auto& c : out) c = static_cast<char>(cp1252Lower(static_cast<unsigned char>(c)));
  return out;
}

namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
constexpr std::uint64_t kTopBits = 0x8080808080808080u;
constexpr std::uint64_t kLowBits = 0x7F7F7F7F7F7F7F7Fu;

// Top bit of each byte set where the byte is zero; exact for every byte.
std::uint64_t zeroBytes(std::uint64_t v) {
  // Adding 0x7F to the low seven bits sets the top bit unless they are zero, and cannot carry into
  // the next byte; the OR with v rules out 0x80.
  return ~(((v & kLowBits) + kLowBits) | v) & kTopBits;
}

// upperGermanByte on eight bytes at once.
std::uint64_t upperGermanWord(std::uint64_t v) {
  // 'a'..'z': at least 'a' (adding 0x1F sets the top bit), at most 'z'
  // (adding 0x05 leaves it clear), and below 0x80.
  const std::uint64_t low = v & kLowBits;
  const std::uint64_t ascii = (low + kEveryByte * 0x1F) & ~(low + kEveryByte * 0x05) & ~v & kTopBits;
  // XOR makes a matching byte zero, which zeroBytes marks with 0x80; shifted right by two that is
  // the 0x20 to subtract, so 0xE4 becomes 0xC4.
  const std::uint64_t umlaut = zeroBytes(v ^ (kEveryByte * 0xE4)) | zeroBytes(v ^ (kEveryByte * 0xF6)) |
                               zeroBytes(v ^ (kEveryByte * 0xFC));
  // 32 off each lower-case byte: its bit 5 is set, so no borrow leaves it.
  return v - ((ascii | umlaut) >> 2);
}

}  // namespace

void upperGermanInPlace(std::string& text) {
  char* p = text.data();
  std::size_t left = text.size();
  // memcpy allows any alignment, and byte order does not matter because no byte affects its
  // neighbour.
  for (; left >= 8; p += 8, left -= 8) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v = upperGermanWord(v);
    std::memcpy(p, &v, 8);
  }
  for (; left > 0; ++p, --left) *p = static_cast<char>(upperGermanByte(static_cast<unsigned char>(*p)));
}

std::string upperGerman(std::string_view text) {
  std::string out(text);
  upperGermanInPlace(out);
  return out;
}

}  // namespace platform

/*
 * Searches, edits, cuts and converts zero-terminated texts byte by byte. StrMid, StrMidCopy and
 * StrMidInto share midPart, which turns a start and a count into a range inside the text, so all
 * three clip alike. Functions that return a new text end in one of the two newText helpers and so
 * also answer null when malloc fails. The case, trim and replace-character functions work in the
 * caller's buffer and never lengthen the text.
 */
#include "xmlrpc/CStringHelpers.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "xmlrpc/CLocaleNumbers.h"

namespace XmlRpc {
namespace {

// Holds "-2147483648", the longest text of a 32-bit int with 11 characters, and the terminator.
constexpr std::size_t kIntTextSize = 12;
constexpr std::size_t kDoubleTextSize = 64;
constexpr std::size_t kMaxDoubleInput = 30;

char* newText(const char* data, std::size_t length) {
  char* out = static_cast<char*>(std::malloc(length + 1));
  if (!out) return nullptr;
  std::memcpy(out, data, length);
  out[length] = '\0';
  return out;
}

// A copy in a buffer of at least minSize bytes.
char* newText(const std::string& text, std::size_t minSize) {
  std::size_t size = text.size() + 1 > minSize ? text.size() + 1 : minSize;
  char* out = static_cast<char*>(std::malloc(size));
  if (!out) return nullptr;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

// The part StrMid takes: false when nothing remains.
bool midPart(const char* text, int start, int count, std::size_t& from, std::size_t& length) {
  if (!text || start < 0 || count <= 0) return false;
  std::size_t len = std::strlen(text);
  if (static_cast<std::size_t>(start) >= len) return false;
  from = static_cast<std::size_t>(start);
  // Clipping count against the rest, instead of adding it to start, avoids an overflow: "abcdef"
  // with start 4 and count 5 has a rest of 2, so length is 2.
  std::size_t rest = len - from;
  length = static_cast<std::size_t>(count) < rest ? static_cast<std::size_t>(count) : rest;
  return true;
}

char asciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

int StrFindChar(const char* text, char c, int start) {
  if (!text || start < 0) return -1;
  std::size_t len = std::strlen(text);
  for (std::size_t i = static_cast<std::size_t>(start); i < len; ++i)
    if (text[i] == c) return static_cast<int>(i);
  return -1;
}

int StrFindFrom(int start, const char* text, const char* pattern) {
  if (!text || !pattern || start < 0) return -1;
  // strstr may start on the terminator but not behind it, so a start equal to the length passes;
  // only an empty pattern is found there.
  if (static_cast<std::size_t>(start) > std::strlen(text)) return -1;
  const char* found = std::strstr(text + start, pattern);
  return found ? static_cast<int>(found - text) : -1;
}

int StrFind(const char* text, const char* pattern) {
  return StrFindFrom(0, text, pattern);
}

int StrEqualAt(const char* a, const char* b, int start, int count) {
  if (!a || !b || start < 0 || count < 0) return 0;
  // The sum is taken in size_t because two large ints could overflow. Both texts must reach end,
  // so memcmp stays inside them; with count 0 and texts long enough the answer is 1.
  std::size_t end = static_cast<std::size_t>(start) + static_cast<std::size_t>(count);
  if (std::strlen(a) < end || std::strlen(b) < end) return 0;
  return std::memcmp(a + start, b + start, static_cast<std::size_t>(count)) == 0 ? 1 : 0;
}

int StrCountChar(const char* text, char c) {
  if (!text) return 0;
  int n = 0;
  for (; *text; ++text)
    if (*text == c) ++n;
  return n;
}

char CharToUpper(char c) {
  // The cast keeps the labels reachable where char is signed and 0xE4 would be a negative value.
  // The three bytes are the ISO-8859-1 codes of the small umlauts.
  switch (static_cast<unsigned char>(c)) {
    case 0xE4:
      return static_cast<char>(0xC4);
    case 0xF6:
      return static_cast<char>(0xD6);
    case 0xFC:
      return static_cast<char>(0xDC);
    default:
      return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
}

char* StrUpper(char* text) {
  if (!text) return nullptr;
  for (char* p = text; *p; ++p) *p = CharToUpper(*p);
  return text;
}

char* StrLower(char* text) {
  if (!text) return nullptr;
  for (char* p = text; *p; ++p) *p = asciiLower(*p);
  return text;
}

char* StrReplaceChar(char* text, char from, char to) {
  if (!text) return nullptr;
  for (char* p = text; *p; ++p)
    if (*p == from) *p = to;
  return text;
}

int StrReverse(char* text) {
  if (!text) return 0;
  std::size_t len = std::strlen(text);
  // j is one past the right character of the pair. Five characters swap 0 with 4 and 1 with 3,
  // then stop at the middle; an empty text never enters the loop.
  for (std::size_t i = 0, j = len; i + 1 < j; ++i, --j) {
    char t = text[i];
    text[i] = text[j - 1];
    text[j - 1] = t;
  }
  return static_cast<int>(len);
}

void StrTrimLeft(char* text) {
  if (!text) return;
  std::size_t skip = 0;
  while (text[skip] == ' ') ++skip;
  // The two ranges overlap, so memmove is needed; the extra byte carries the terminator along.
  if (skip) std::memmove(text, text + skip, std::strlen(text + skip) + 1);
}

void StrTrimRight(char* text) {
  if (!text) return;
  std::size_t len = std::strlen(text);
  while (len > 0 && text[len - 1] == ' ') --len;
  text[len] = '\0';
}

void StrTrim(char* text) {
  StrTrimLeft(text);
  StrTrimRight(text);
}

char* StrLeft(const char* text, unsigned count) {
  if (!text || !*text || count == 0) return nullptr;
  std::size_t len = std::strlen(text);
  return newText(text, count < len ? count : len);
}

char* StrRight(const char* text, unsigned count) {
  if (!text || !*text || count == 0) return nullptr;
  std::size_t len = std::strlen(text);
  std::size_t n = count < len ? count : len;
  return newText(text + (len - n), n);
}

char* StrMid(const char* text, int start, int count) {
  std::size_t from = 0, length = 0;
  if (!midPart(text, start, count, from, length)) return nullptr;
  return newText(text + from, length);
}

int StrMidCopy(char* dest, int destSize, const char* text, int start, int count) {
  std::size_t from = 0, length = 0;
  if (!dest || destSize < 1 || !midPart(text, start, count, from, length)) return 0;
  if (static_cast<std::size_t>(destSize) < length + 1) return 0;
  std::memcpy(dest, text + from, length);
  dest[length] = '\0';
  return static_cast<int>(length);
}

void StrMidInto(const char* text, char* dest, int start, int count) {
  if (!dest) return;
  std::size_t from = 0, length = 0;
  if (!midPart(text, start, count, from, length)) {
    dest[0] = '\0';
    return;
  }
  std::memcpy(dest, text + from, length);
  dest[length] = '\0';
}

char* StrFromInt(int value) {
  char buffer[kIntTextSize];
  std::snprintf(buffer, sizeof buffer, "%i", value);
  return newText(buffer, kIntTextSize);
}

char* StrFromIntPadded(int value, int width) {
  // The width counts the sign, so -5 at width 4 gives "-005".
  if (width > 9) width = 9;
  char buffer[kIntTextSize];
  if (width <= 0)
    std::snprintf(buffer, sizeof buffer, "%i", value);
  else
    std::snprintf(buffer, sizeof buffer, "%0*i", width, value);
  return newText(buffer, kIntTextSize);
}

int IntToDecimalText(char* buffer, int value) {
  if (!buffer) return 0;
  char digits[kIntTextSize];
  int n = 0;
  // Work on the negative side, which also holds the most negative int.
  int v = value < 0 ? value : -value;
  do {
    // v % 10 is zero or negative here, so subtracting it gives the digit: 305 runs as -305 and
    // stores 5, 0, 3, which the later loop writes back to front. The do loop gives the value 0 its
    // one digit.
    digits[n++] = static_cast<char>('0' - v % 10);
    v /= 10;
  } while (v != 0);
  int length = 0;
  if (value < 0) buffer[length++] = '-';
  while (n > 0) buffer[length++] = digits[--n];
  buffer[length] = '\0';
  return length;
}

char* StrFromDouble(double value, int decimals) {
  if (decimals > 9) decimals = 9;
  std::string text;
  if (decimals >= 0) {
    char format[8];
    std::snprintf(format, sizeof format, "%%0.%df", decimals);
    text = detail::formatDouble(format, value);
  } else {
    // Only zeros are cut, so the point stays: 2.5 gives "2.5" and 2.0 gives "2.".
    text = detail::formatDouble("%f", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
  }
  return newText(text, kDoubleTextSize);
}

long StrToLong(const char* text) {
  if (!text) return 0;
  return std::strtol(text, nullptr, 10);
}

long StrToLongChecked(const char* text, bool& ok) {
  if (!text) {
    ok = false;
    return 0;
  }
  ok = true;
  return std::strtol(text, nullptr, 10);
}

double StrToDouble(const char* text, bool& ok) {
  // The limit makes the strcpy below fit into copy, which has 31 bytes with the terminator; "1,5"
  // is then parsed as "1.5".
  if (!text || std::strlen(text) > kMaxDoubleInput) {
    ok = false;
    return 0.0;
  }
  ok = true;
  char copy[kMaxDoubleInput + 1];
  std::strcpy(copy, text);
  for (char* p = copy; *p; ++p)
    if (*p == ',') *p = '.';
  return detail::parseDouble(copy, nullptr);
}

int StrField(char* dest, int maxLength, int n, const char* text, char separator) {
  if (!dest || !text) return -1;
  std::size_t len = std::strlen(text);
  std::size_t from = 0, to = len;
  // With n at 0 or below the whole text is taken. For "a;b;c" split at ";" and n = 2, the
  // separator at 1 sets from to 2, the next one at 3 ends the field, and "b" is copied.
  if (n > 0) {
    // Find the (n-1)-th separator; field n runs to the next one.
    int field = 1;
    std::size_t i = 0;
    for (; field < n && i < len; ++i)
      if (text[i] == separator) {
        ++field;
        from = i + 1;
      }
    if (field < n) {
      dest[0] = '\0';
      return 0;
    }
    const char* next = static_cast<const char*>(std::memchr(text + from, separator, len - from));
    to = next ? static_cast<std::size_t>(next - text) : len;
  }
  std::size_t length = to - from;
  // dest stays unchanged here. A length equal to maxLength still fits, since dest has one more
  // byte for the terminator.
  if (maxLength < 0 || length > static_cast<std::size_t>(maxLength)) return -static_cast<int>(length);
  std::memcpy(dest, text + from, length);
  dest[length] = '\0';
  return static_cast<int>(length);
}

char* StrReplaceAll(const char* text, const char* search, const char* replacement) {
  if (!text || !search || !replacement) return nullptr;
  std::string source(text);
  std::size_t searchLength = std::strlen(search);
  // An empty search would match at pos without moving it on, so the loop below would never end.
  if (searchLength == 0) return newText(source, 0);
  std::string out;
  std::size_t pos = 0;
  // pos jumps behind the match in source: "aaa" with "aa" replaced by "b" gives "ba".
  for (std::size_t found; (found = source.find(search, pos)) != std::string::npos;
       pos = found + searchLength) {
    out.append(source, pos, found - pos);
    out.append(replacement);
  }
  out.append(source, pos, std::string::npos);
  return newText(out, 0);
}

}  // namespace XmlRpc

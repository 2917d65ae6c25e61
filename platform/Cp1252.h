#pragma once
// Windows-1252 text, as files and the wire carry it, and its conversion to
// and from UTF-8 at the boundary of the graphical programs.
#include <string>
#include <string_view>

namespace platform {

// Unicode code point of one Windows-1252 byte. The five bytes that the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to U+0081 etc.
char32_t cp1252ToUnicode(unsigned char byte);
// Windows-1252 byte of a code point; '?' where the code page has none.
unsigned char unicodeToCp1252(char32_t cp);

std::string cp1252ToUtf8(std::string_view text);
// Malformed UTF-8 sequences and characters outside the code page become '?'.
std::string utf8ToCp1252(std::string_view text);

// Case tables of the code page: ASCII letters and the accented letters
// (ä ö ü à é …). ß and µ have no single-byte upper form and stay.
unsigned char cp1252Upper(unsigned char byte);
unsigned char cp1252Lower(unsigned char byte);
std::string cp1252ToUpper(std::string_view text);
std::string cp1252ToLower(std::string_view text);

// Upper case as the macro language and its files compare names: ASCII
// letters and the umlauts ä ö ü; every other byte (ß, é, ...) stays.
std::string upperGerman(std::string_view text);
void upperGermanInPlace(std::string& text);
inline unsigned char upperGermanByte(unsigned char b) {
  const bool lower = static_cast<unsigned char>(b - 'a') < 26 || b == 0xE4 || b == 0xF6 || b == 0xFC;
  return static_cast<unsigned char>(b - (lower ? 32 : 0));
}

}  // namespace platform

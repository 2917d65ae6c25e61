#pragma once
// Base64 with "=" padding.
#include <cstddef>
#include <string>
#include <string_view>

namespace XmlRpc {

// No line breaks unless groupsPerLine > 0: then a line feed follows every
// groupsPerLine groups of four characters.
std::string Base64Encode(const unsigned char* bytes, std::size_t count, int groupsPerLine = 0);
inline std::string Base64Encode(std::string_view bytes) {
  return Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}
// Decodes up to the first character that is not base64 (or "="); never fails.
std::string Base64Decode(const std::string& text);
// The rule of base64 values in XML: characters outside the alphabet are
// skipped wherever they stand, "=" ends the data, and a group cut off by the
// end of the text yields nothing. Never fails.
std::string Base64DecodeLenient(std::string_view text);
// ASCII letters and digits, "+" and "/".
bool IsBase64Char(char c);

}  // namespace XmlRpc

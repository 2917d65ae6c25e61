#pragma once
// Hexadecimal fields of the FHZ text lines.
#include <optional>
#include <string>

namespace links::fhz {

// The hex number in count characters from pos; nothing when a character is
// missing or not a hex digit.
std::optional<long> hexField(const std::string& text, std::size_t pos, std::size_t count);
// One hex digit's value, or -1.
int hexDigit(char c);

}  // namespace links::fhz

#pragma once
// The style byte of a stored font and the bevel index of a stored panel.
#include <cstdint>

namespace format {

// Bit 1 bold, 2 italic, 4 underline, 8 strike-out.
struct FontStyles {
  bool bold = false, italic = false, underline = false, strikeOut = false;
  bool operator==(const FontStyles&) const = default;
};
FontStyles ByteToFontStyles(std::uint8_t b);
std::uint8_t FontStylesToByte(const FontStyles& s);

enum class BevelCut { Lowered, None, Raised, Space };
// 0 lowered, 1 none, 2 raised, 3 space; other indexes none.
BevelCut BevelIdxToBevelCut(int index);

}  // namespace format

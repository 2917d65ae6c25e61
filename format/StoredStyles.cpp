/*
 * Translates a stored font byte to four style flags and back, and a stored bevel index to its cut.
 * Bits above the low four are dropped, so 0x15 comes back as 5.
 */
#include "format/StoredStyles.h"

namespace format {

FontStyles ByteToFontStyles(std::uint8_t b) {
  return {(b & 1) != 0, (b & 2) != 0, (b & 4) != 0, (b & 8) != 0};
}

std::uint8_t FontStylesToByte(const FontStyles& s) {
  return static_cast<std::uint8_t>((s.bold ? 1 : 0) | (s.italic ? 2 : 0) | (s.underline ? 4 : 0) |
                                   (s.strikeOut ? 8 : 0));
}

BevelCut BevelIdxToBevelCut(int index) {
  switch (index) {
    case 0:
      return BevelCut::Lowered;
    case 2:
      return BevelCut::Raised;
    case 3:
      return BevelCut::Space;
    default:
      return BevelCut::None;
  }
}

}  // namespace format

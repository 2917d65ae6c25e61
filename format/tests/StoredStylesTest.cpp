/*
 * Pins the stored form of font styles and bevel cuts: a byte whose low four bits are the style
 * flags, and an index with a fallback.
 */
#include <gtest/gtest.h>

#include "format/StoredStyles.h"

namespace format {
namespace {

TEST(StoredStyles, StyleByteAndBevels) {
  EXPECT_EQ(ByteToFontStyles(0), FontStyles{});
  EXPECT_EQ(ByteToFontStyles(1 | 4), (FontStyles{true, false, true, false}));
  // The high bits 0xF0 are ignored, so 0xF8 gives the same as 8.
  EXPECT_EQ(ByteToFontStyles(0xF0 | 8), (FontStyles{false, false, false, true}));
  EXPECT_TRUE(ByteToFontStyles(1).bold);
  EXPECT_TRUE(ByteToFontStyles(8).strikeOut);
  for (int b = 0; b < 16; ++b) EXPECT_EQ(FontStylesToByte(ByteToFontStyles(static_cast<std::uint8_t>(b))), b);
  EXPECT_EQ(BevelIdxToBevelCut(0), BevelCut::Lowered);
  EXPECT_EQ(BevelIdxToBevelCut(1), BevelCut::None);
  EXPECT_EQ(BevelIdxToBevelCut(2), BevelCut::Raised);
  EXPECT_EQ(BevelIdxToBevelCut(3), BevelCut::Space);
  // An index outside the known cuts falls back to None.
  EXPECT_EQ(BevelIdxToBevelCut(7), BevelCut::None);
  EXPECT_EQ(BevelIdxToBevelCut(9), BevelCut::None);
}

}  // namespace
}  // namespace format

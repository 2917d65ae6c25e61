/*
 * Checks the Windows-1252 conversions on known pairs in both directions, then on each single byte,
 * and last on characters the code page lacks.
 */
#include "platform/qt/QtText.h"

#include <gtest/gtest.h>

using namespace platform::qt;

TEST(QtText, Cp1252BytesReachTheWidgetsAsTheirCharacters) {
  struct Case {
    const char* bytes;
    const char* utf8;
  } cases[] = {
      {"Gr\xFC\xDF Gott", "Grüß Gott"},
      {"\x80 \x84Zitat\x93 \x96", "€ „Zitat“ –"},
      {"\x81\x8D", "\u0081\u008D"},  // undefined bytes keep their value
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fromCp1252(c.bytes), QString::fromUtf8(c.utf8)) << c.utf8;
    EXPECT_EQ(toCp1252(QString::fromUtf8(c.utf8)), c.bytes) << c.utf8;
  }
  // Byte 0 and the undefined bytes are included: each has to survive the way there and back.
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(toCp1252(fromCp1252(one)), one) << b;
  }
  // Outside the code page, including characters beyond the BMP: one '?'.
  EXPECT_EQ(toCp1252(QString::fromUtf8("a\u4E2D\U0001F600b")), "a??b");
  // The explicit length keeps the zero byte; a plain literal would end at it.
  EXPECT_EQ(fromCp1252(std::string_view("a\0b", 3)).size(), 3);
}

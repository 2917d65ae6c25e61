#include "configurator/hardware/core/Fs20Address.h"

#include <gtest/gtest.h>

namespace hardware {
namespace {

TEST(Fs20AddressTest, HexAddressesInTheUsersFourDigitForm) {
  struct Case {
    const char* hex;
    const char* code;
    const char* display;
  } cases[] = {
      {"1B2C3D", "123413411442", "1234 1341 - 1442"},
      {"1b2c3d", "123413411442", "1234 1341 - 1442"},  // read upper-cased
      {"000000", "111111111111", "1111 1111 - 1111"},
      {"FFFFFF", "444444444444", "4444 4444 - 4444"},
      {"", "111111111111", "1111 1111 - 1111"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexToFS20Code(c.hex), c.code) << c.hex;
    EXPECT_EQ(HexToFS20Display(c.hex), c.display) << c.hex;
  }
  EXPECT_EQ(FormatFS20Code("1234"), "1234  - ");                // short codes give short groups
  EXPECT_EQ(HexToFS20Display("123456789ABCDEF0").size(), 16u);  // too long for 24 bits
}

}  // namespace
}  // namespace hardware

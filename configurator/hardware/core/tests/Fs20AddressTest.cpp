/*
 * Checks the conversions between stored hex addresses and the digits a user types, in both
 * directions, together with the checks that accept or refuse either form. FS20 addresses are 24
 * bits written as twelve digits from 1 to 4; FHT codes are two bytes written as decimal pairs.
 */
#include "configurator/hardware/core/Fs20Address.h"

#include <gtest/gtest.h>

namespace hardware {
namespace {

// Each two bits become one digit, their value plus 1: 1B is 00 01 10 11 and gives 1234, 2C gives
// 1341 and 3D gives 1442. An empty text counts as zero in both directions.
TEST(Fs20AddressTest, HexAddressesInTheUsersFourDigitForm) {
  struct Case {
    const char* hex;
    const char* code;
    const char* display;
  } cases[] = {
      {"1B2C3D", "123413411442", "1234 1341 - 1442"},
      {"000000", "111111111111", "1111 1111 - 1111"},
      {"FFFFFF", "444444444444", "4444 4444 - 4444"},
      {"00FF01", "111144441112", "1111 4444 - 1112"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HexToFS20Code(c.hex), c.code) << c.hex;
    EXPECT_EQ(HexToFS20Display(c.hex), c.display) << c.hex;
    EXPECT_EQ(FS20CodeToHex(c.code), c.hex) << c.code;
    EXPECT_EQ(UnformatFS20Code(c.display), c.code) << c.display;
    EXPECT_EQ(FS20DisplayToHex(c.display), c.hex) << c.display;
    EXPECT_TRUE(IsFS20Code(c.code) && IsFS20Hex(c.hex)) << c.hex;
  }
  EXPECT_EQ(HexToFS20Code("1b2c3d"), "123413411442");  // read upper-cased
  EXPECT_EQ(HexToFS20Code(""), "111111111111");
  EXPECT_EQ(FS20CodeToHex(""), "000000");
  EXPECT_EQ(FormatFS20Code("1234"), "1234  - ");                // short codes give short groups
  EXPECT_EQ(HexToFS20Display("123456789ABCDEF0").size(), 16u);  // too long for 24 bits
}

// Each byte is converted separately: 0A is 10 and 1F is 31, giving "1031". The way back takes
// exactly four decimal digits.
TEST(Fs20AddressTest, FhtCodesAsDecimalPairs) {
  struct Case {
    const char* hex;
    const char* pairs;
  } cases[] = {{"0A1F", "1031"}, {"0102", "0102"}, {"0000", "0000"}, {"6363", "9999"}};
  for (const Case& c : cases) {
    EXPECT_EQ(HexAdrToDecPairs(c.hex), c.pairs) << c.hex;
    EXPECT_EQ(DecPairsToHexAdr(c.pairs), c.hex) << c.pairs;
  }
  EXPECT_EQ(HexAdrToDecPairs("6400"), "10000");  // a byte above 99: three digits
  for (const char* bad : {"", "10", "1a31", "10 1", "-101"})
    EXPECT_EQ(DecPairsToHexAdr(bad), std::nullopt) << bad;
}

TEST(Fs20AddressTest, ChecksOfStoredAndTypedAddresses) {
  EXPECT_FALSE(IsFS20Code("12341341144"));    // eleven digits
  EXPECT_FALSE(IsFS20Code("123413411440"));   // a 0
  EXPECT_FALSE(IsFS20Code("1234134114421"));  // thirteen
  EXPECT_TRUE(IsFhtPairs("1031"));
  EXPECT_FALSE(IsFhtPairs("103"));
  EXPECT_FALSE(IsFhtPairs("10000"));
  EXPECT_TRUE(IsFS20Hex("a1b2c3"));
  EXPECT_FALSE(IsFS20Hex("1B2C3D4"));
  EXPECT_FALSE(IsFS20Hex("1B2C3G"));
}

}  // namespace
}  // namespace hardware

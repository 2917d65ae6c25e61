/*
 * Checks the lookups between gateway kind texts, their numeric codes, port presets, interface ids
 * and bus names. Kind texts are turned into codes with a scripted port that collects warnings, and
 * the codes are then turned back into texts, so the two directions must agree. The number-based
 * lookups are compared with fixed values and with the model's constants. The tests share no state.
 */
#include "configurator/hardware/core/HardwareCodes.h"

#include <gtest/gtest.h>

#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

TEST(HardwareCodesTest, KindTextsGiveTheirCodesAndUnknownOnesWarn) {
  struct Case {
    std::string text;
    int iType, sysId;
    bool warns;
  };
  // The last two rows show the fallback: an empty text, or one with the wrong case, gives the
  // codes of "Zentrale" together with one warning.
  const Case cases[] = {{"Zentrale", 20, 6000, false},
                        {"TK-Box", 20, 6000, false},
                        {"CCU", 10, 6000, false},
                        {"EnOcean", 100, 14000, false},
                        {"Philips Hue", 500, 5000, false},
                        {"Osram Lightify", 600, 5100, false},
                        {"RF-Module", 801, 0, false},
                        {"RS485-Module", 802, 0, false},
                        {"HMIP-Module", 803, 0, false},
                        {"XMLRPC", 900, 0, false},
                        {"", 20, 6000, true},
                        {"ccu", 20, 6000, true}};
  for (const Case& c : cases) {
    platform::testing::ScriptedPort port;
    const GatewayCodes codes = GatewayKindCodes(c.text, port);
    EXPECT_EQ(codes.IType, c.iType) << c.text;
    EXPECT_EQ(codes.SysID, c.sysId) << c.text;
    EXPECT_EQ(port.warnings(),
              c.warns ? std::vector<std::string>{kNoKindWarning} : std::vector<std::string>{})
        << c.text;
  }
}

TEST(HardwareCodesTest, CodesBackToKindTextsAndPortPresets) {
  EXPECT_EQ(GatewayKindText(20, true), "TK-Box");
  EXPECT_EQ(GatewayKindText(20, false), "Zentrale");
  // "Zentrale" and "TK-Box" are left out of this round trip because both have code 20 and are told
  // apart only by the second argument.
  for (const char* text : {"CCU", "EnOcean", "Philips Hue", "Osram Lightify", "RF-Module", "RS485-Module",
                           "HMIP-Module", "XMLRPC"})
    EXPECT_EQ(GatewayKindText(GatewayKindCodes(text).IType, false), text);
  EXPECT_EQ(GatewayKindText(ITypeNamesModule, false), "");
  EXPECT_EQ(GatewayPortPreset("CCU"), "2110");
  EXPECT_EQ(GatewayPortPreset("Philips Hue"), "500");
  EXPECT_EQ(GatewayPortPreset("Osram Lightify"), "600");
  EXPECT_EQ(GatewayPortPreset("EnOcean"), "14000");
  EXPECT_FALSE(GatewayPortPreset("XMLRPC").has_value());
}

TEST(HardwareCodesTest, InterfaceIdsAndBuses) {
  // The expected ids equal the port number minus 1920, so 2001 gives 81 and 2010 gives 90.
  EXPECT_EQ(InterfaceId(2001), "81");
  EXPECT_EQ(InterfaceId(2010), "90");
  EXPECT_EQ(InterfaceId(2000), "80");
  EXPECT_EQ(InterfaceId("Haus", 2001), "Haus_81");
  EXPECT_EQ(BusText(2010), "HmIP-RF");
  EXPECT_EQ(BusText(model::BusIP), "IP");
  EXPECT_EQ(model::SysIP, 10000);
  EXPECT_EQ(model::BusIP, 10000);
  ASSERT_EQ(FhzKinds().size(), 3u);
  for (std::size_t i = 0; i < FhzKinds().size(); ++i)
    EXPECT_EQ(FhzKinds()[i].IType, 2000 + static_cast<int>(i));
  EXPECT_TRUE(IsFhzLan(2000));
  EXPECT_FALSE(IsFhzLan(2002));
}

}  // namespace
}  // namespace hardware

/*
 * Checks how command line arguments and settings text become ShellyArgs and BrokerOptions,
 * including the defaults that hold when a value is missing or refused. Standard error is captured
 * to see that a refused MaxPacket is reported and an accepted one is not.
 */
#include <gtest/gtest.h>

#include "links/core/LinkSettings.h"
#include "links/shelly/ShellyLink.h"

namespace links::shelly {
namespace {

TEST(ShellyArgsTest, EngineAddressAndLearningMode) {
  // An empty host counts as none, a given port is kept, and "CFG" is matched in capitals only.
  struct Case {
    std::vector<std::string> args;
    const char* url;
    bool learning;
  } cases[] = {
      {{}, "xmlrpc://127.0.0.1:2110", false},
      {{""}, "xmlrpc://127.0.0.1:2110", false},
      {{"192.168.1.5"}, "xmlrpc://192.168.1.5:2110", false},
      {{"192.168.1.5:2999"}, "xmlrpc://192.168.1.5:2999", false},
      {{"192.168.1.5:3101", "CFG"}, "xmlrpc://192.168.1.5:3101", true},
      {{"192.168.1.5", "cfg"}, "xmlrpc://192.168.1.5:2110", false},
  };
  for (const Case& c : cases) {
    const ShellyArgs a = parseShellyArgs(c.args);
    EXPECT_EQ(a.engineUrl, c.url);
    EXPECT_EQ(a.learning, c.learning);
    // Without this condition the cases with no arguments would read past the end of args.
    if (c.learning) {
      EXPECT_EQ(a.learningTarget, c.args[0]);
    }
  }
}

TEST(ShellyArgsTest, BrokerOptionsFromTheSettings) {
  const BrokerOptions none = brokerOptions(LinkSettings::fromText(""));
  EXPECT_FALSE(none.user);
  EXPECT_TRUE(none.devices.empty());
  EXPECT_EQ(none.maxPacket, 64u * 1024);
  // Mixes a comment line, keys in other case, a value that itself contains "=", and a list with
  // blanks and an empty entry, which must not become a device.
  const BrokerOptions set = brokerOptions(LinkSettings::fromText(
      "# broker\nuser = house\nPASSWORD=a=b\nDevices= shelly1-AB12 , ,shellyht-4\nMaxPacket=4096\nPort=x\n"));
  EXPECT_EQ(set.user, "house");
  EXPECT_EQ(set.password, "a=b");
  EXPECT_EQ(set.devices, (std::set<std::string>{"shelly1-AB12", "shellyht-4"}));
  EXPECT_EQ(set.maxPacket, 4096u);
  EXPECT_EQ(LinkSettings::fromText("Port=x\n").integer("port", 1883), 1883);
}

// A bound that is no positive number is refused with a line, and the
// default holds (a negative one once became a huge bound).
TEST(ShellyArgsTest, AMaxPacketThatIsNoPositiveNumberKeepsTheDefault) {
  // The empty value counts as set, so it is reported as well rather than silently passed over.
  for (const char* value : {"-1", "-2147483648", "0", "x", ""}) {
    SCOPED_TRACE(value);
    testing::internal::CaptureStderr();
    const BrokerOptions o = brokerOptions(LinkSettings::fromText(std::string("MaxPacket=") + value + "\n"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(o.maxPacket, 64u * 1024);
    EXPECT_EQ(err, std::string("Einstellung MaxPacket=") + value + " ungueltig, es gilt 65536\n");
  }
  testing::internal::CaptureStderr();
  // 1 is the smallest accepted value; no line may appear for it.
  EXPECT_EQ(brokerOptions(LinkSettings::fromText("MaxPacket=1\n")).maxPacket, 1u);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace links::shelly

#include <gtest/gtest.h>

#include "links/core/LinkSettings.h"
#include "links/shelly/ShellyLink.h"

namespace links::shelly {
namespace {

TEST(ShellyArgsTest, EngineAddressAndLearningMode) {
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
  const BrokerOptions set = brokerOptions(LinkSettings::fromText(
      "# broker\nuser = house\nPASSWORD=a=b\nDevices= shelly1-AB12 , ,shellyht-4\nMaxPacket=4096\nPort=x\n"));
  EXPECT_EQ(set.user, "house");
  EXPECT_EQ(set.password, "a=b");
  EXPECT_EQ(set.devices, (std::set<std::string>{"shelly1-AB12", "shellyht-4"}));
  EXPECT_EQ(set.maxPacket, 4096u);
  EXPECT_EQ(LinkSettings::fromText("Port=x\n").integer("port", 1883), 1883);
}

}  // namespace
}  // namespace links::shelly

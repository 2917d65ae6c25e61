// The registrations over the real libVELMLIB.so against the stand-in
// central on a loopback address of its own.
#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/InterfaceLinks.h"
#include "engine/tests/FakeCentral.h"
#include "platform/WindowMessages.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Ports.h"

namespace hardware {
namespace {

using engine::testing::FakeCentral;
using engine::testing::waitUntil;
using Strings = std::vector<std::string>;
using XmlRpc::XmlRpcValue;

class InterfaceLinksPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    // The callback server on a free port, read back from this process.
    const std::set<int> before = testsupport::listeningPorts();
    ASSERT_GT(lib.StartXMLServer(0), 0);
    callbackPort = testsupport::waitForListeningPort(0, before);
    ASSERT_GT(callbackPort, 0);
    p.Einst.IPAdrOwn = "127.0.0.1";
    p.Einst.PortOwn = callbackPort;
    p.Einst.IPCentr = central.address();
    links.setWindowHandle(receiver.handle());
  }
  void TearDown() override { links.destroy(); }

  // The central's recorded calls of a method: "port id" per call.
  Strings inits() {
    Strings out;
    for (const engine::testing::Call& c : central.calls())
      if (c.method == "init") out.push_back(c.line);
    return out;
  }
  std::string url() const { return "string:xmlrpc://127.0.0.1:" + std::to_string(callbackPort); }

  platform::testing::ScriptedPort port;
  VelmLib lib;
  model::Project p;
  FakeCentral central;
  InterfaceLinks links{lib, p, port};
  int callbackPort = -1;
  std::mutex mutex;
  std::vector<std::intptr_t> posted;
  platform::FunctionReceiver receiver{[this](unsigned message, std::uintptr_t, std::intptr_t lParam) {
    std::lock_guard lock(mutex);
    if (message == kRpcNotify) posted.push_back(lParam);
  }};
};

TEST_F(InterfaceLinksPeerTest, CentralAndGatewayRegistrationAndProgramEnd) {
  ASSERT_EQ(links.BuildConnectionToCent(), 0);
  EXPECT_TRUE(links.state.RegisteredRF && links.state.RegisteredHmIP && links.state.RegisteredWired);

  auto gw = std::make_unique<model::THdwInterface>();
  gw->Name = "Haus";
  gw->IType = model::ITypeCCU;
  gw->SysID = model::SysHomeMatic;
  gw->IPAdr = central.address();
  model::THdwInterface& haus = *p.HdwIfList.add("Haus", std::move(gw));
  ASSERT_EQ(links.BuildConnectionToInterface("Haus"), 0);
  EXPECT_TRUE(haus.Connected);
  EXPECT_EQ(inits(),
            (Strings{"2001 init " + url() + " string:81", "2010 init " + url() + " string:90",
                     "2000 init " + url() + " string:80", "2001 init " + url() + " string:Haus_81",
                     "2010 init " + url() + " string:Haus_90", "2000 init " + url() + " string:Haus_80"}));

  p.Einst.TaskRInCent = false;
  links.state.RegisteredRF = false;
  ASSERT_TRUE(links.ConnectToPCBidCos(2001));
  const std::size_t seen = inits().size();
  links.DisconnectInterfaces();
  const Strings all = inits();
  EXPECT_EQ(Strings(all.begin() + static_cast<long>(seen), all.end()),
            (Strings{"2001 init " + url() + " string:", "2000 init " + url() + " string:",
                     "2010 init " + url() + " string:", "2001 init " + url() + " string:"}));
  EXPECT_FALSE(haus.Connected);
  EXPECT_FALSE(links.state.RegisteredRF);
}

TEST_F(InterfaceLinksPeerTest, AFaultOfInitIsNoRegistration) {
  central.set("fault", "init", true);
  EXPECT_EQ(links.BuildConnectionToCent(), 1);
  EXPECT_FALSE(links.state.RegisteredRF || links.state.RegisteredHmIP || links.state.RegisteredWired);
  EXPECT_FALSE(links.ConnectToPCBidCos(2001));
  EXPECT_EQ(port.errors(), Strings{kCentralConnectError});
}

TEST_F(InterfaceLinksPeerTest, AnEventOfTheCentralReachesThePendingEvents) {
  ASSERT_EQ(links.BuildConnectionToCent(), 0);
  ASSERT_EQ(
      central.send(2001, {{XmlRpcValue("KEQ0000001:1"), XmlRpcValue("PRESS_SHORT"), XmlRpcValue(true)}}), 1);
  ASSERT_TRUE(waitUntil([&] {
    std::lock_guard lock(mutex);
    return std::count(posted.begin(), posted.end(), 2) > 0;
  }));
  links.notify(2);
  EXPECT_EQ(links.events().take(), "{\"81\",\"KEQ0000001:1\",\"PRESS_SHORT\",true};");
}

}  // namespace
}  // namespace hardware

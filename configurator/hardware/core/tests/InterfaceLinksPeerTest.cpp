// The registrations over the real libVELMLIB.so against the stand-in
// central on a loopback address of its own.
#include <gtest/gtest.h>

#include <mutex>
#include <set>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/GatewayList.h"
#include "configurator/hardware/core/InterfaceLinks.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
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

// Runs InterfaceLinks with the real library, a fake central that records its calls, and a window
// receiver that collects the library's messages. Calls therefore travel over real sockets in both
// directions, and the tests look at what arrived at the other end.
class InterfaceLinksPeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    // The callback server on a free port, read back from this process.
    const std::set<int> before = testsupport::listeningPorts();
    // Port 0 lets the system choose. The listening ports have to be noted before this call,
    // because the server's port is then recognised as the one that was not there earlier.
    ASSERT_GT(lib.StartXMLServer(0), 0);
    callbackPort = testsupport::waitForListeningPort(0, before);
    ASSERT_GT(callbackPort, 0);
    p.Einst.IPAdrOwn = "127.0.0.1";
    p.Einst.PortOwn = callbackPort;
    p.Einst.IPCentr = central.address();
    links.setWindowHandle(receiver.handle());
  }
  // Ends the links while the library and the receiver still exist.
  void TearDown() override { links.destroy(); }

  // The central's recorded calls of a method: "port id" per call.
  Strings inits() {
    Strings out;
    for (const engine::testing::Call& c : central.calls())
      if (c.method == "init") out.push_back(c.line);
    return out;
  }
  // The library posted "the event buffer has text" to the window.
  bool eventPosted() {
    // The message comes at a time the test does not control, so it is waited for, and the list is
    // read under the same lock the receiver takes for writing.
    return waitUntil([&] {
      std::lock_guard lock(mutex);
      return std::count(posted.begin(), posted.end(), 2) > 0;
    });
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
  // Declared after the mutex and the list, so it is destroyed before them and its callback never
  // touches members that are gone.
  platform::FunctionReceiver receiver{[this](unsigned message, std::uintptr_t, std::intptr_t lParam) {
    std::lock_guard lock(mutex);
    if (message == kRpcNotify) posted.push_back(lParam);
  }};
};

TEST_F(InterfaceLinksPeerTest, CentralAndGatewayRegistrationAndProgramEnd) {
  ASSERT_EQ(links.BuildConnectionToCent(), 0);
  EXPECT_TRUE(links.state.RegisteredRF && links.state.RegisteredHmIP && links.state.RegisteredWired);

  model::THdwInterface& haus =
      testing::AddGateway(p, "Haus", model::ITypeCCU, model::SysHomeMatic, central.address());
  ASSERT_EQ(links.BuildConnectionToInterface("Haus"), 0);
  EXPECT_TRUE(haus.Connected);
  // The central is registered under the bare ids, the gateway under the same ids with its name in
  // front, which keeps events of both apart at the one callback server.
  EXPECT_EQ(inits(),
            (Strings{"2001 init " + url() + " string:81", "2010 init " + url() + " string:90",
                     "2000 init " + url() + " string:80", "2001 init " + url() + " string:Haus_81",
                     "2010 init " + url() + " string:Haus_90", "2000 init " + url() + " string:Haus_80"}));

  p.Einst.TaskRInCent = false;
  links.state.RegisteredRF = false;
  ASSERT_TRUE(links.ConnectToPCBidCos(2001));
  // Marks where the registrations end, so that only calls made by DisconnectInterfaces are
  // compared below.
  const std::size_t seen = inits().size();
  links.DisconnectInterfaces();
  const Strings all = inits();
  // Deregistering repeats init with the same URL and an empty id. The gateway's ports come first,
  // in the order 2001, 2000, 2010, and the central's 2001 from ConnectToPCBidCos comes last.
  EXPECT_EQ(Strings(all.begin() + static_cast<long>(seen), all.end()),
            (Strings{"2001 init " + url() + " string:", "2000 init " + url() + " string:",
                     "2010 init " + url() + " string:", "2001 init " + url() + " string:"}));
  EXPECT_FALSE(haus.Connected);
  EXPECT_FALSE(links.state.RegisteredRF);
}

TEST_F(InterfaceLinksPeerTest, HomeMaticGatewayTestJudgesTheDeviceListsResult) {
  testing::AddGateway(p, "Haus", model::ITypeCCU, model::SysHomeMatic, central.address());
  GatewayClient client(port, platform::systemTimeSource());
  // The literal is split because the "f" that follows is a hex digit and would otherwise be read
  // as part of the \xFC escape.
  const std::string ok =
      "Verbindungspr\xFC"
      "fung ok Haus";
  const std::string failed = "Fehler beim Verbindungsaufbau mit dem Gateway Haus";
  for (const char* kind : {"fixture", "big", "fault"}) {
    port.clear();
    central.set("devices", kind);
    TestGateway(p, port, lib, client, 0);
    const bool answered = std::string(kind) != "fault";  // a list too long for the buffer is an answer
    EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information),
              answered ? Strings{ok} : Strings{})
        << kind;
    EXPECT_EQ(port.errors(), answered ? Strings{} : Strings{failed}) << kind;
  }
}

TEST_F(InterfaceLinksPeerTest, AFaultOfInitIsNoRegistration) {
  // The central is reachable but answers init with a fault, which must count like no answer: no
  // flag is set. The two failed calls leave one error between them.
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
  // The message only says that text is waiting. The text itself is fetched by notify(2), which the
  // test calls in place of the window, and the event carries the id "81" under which port 2001 was
  // registered.
  ASSERT_TRUE(eventPosted());
  links.notify(2);
  EXPECT_EQ(links.events().take(), "{\"81\",\"KEQ0000001:1\",\"PRESS_SHORT\",true};");
}

}  // namespace
}  // namespace hardware

namespace hardware {
namespace {

TEST_F(InterfaceLinksPeerTest, EnOceanGatewayIsConfiguredTestedAndSendsItsEvents) {
  testsupport::StandIn eno("configurator/hardware/core/tests/EnOceanGatewayStandIn.py");
  ASSERT_TRUE(eno.running());
  testing::AddEnOceanStandIn(p, "Eno", eno.announced());

  ASSERT_EQ(links.BuildConnectionToEnoInterface("Eno", 1), 0);
  GatewayClient client(port, platform::systemTimeSource());
  TestGateway(p, port, lib, client, 0);
  EXPECT_EQ(port.textsOf(platform::testing::ScriptedPort::Shown::Information), Strings{"Verbindungspr\xFC"
                                                                                       "fung ok Eno"});
  const XmlRpcValue calls = eno.takeCalls();
  ASSERT_EQ(calls.size(), 2);
  EXPECT_EQ(std::string(calls[0][0]), "setconfig");
  EXPECT_EQ(std::string(calls[0][1][0][1]), "127.0.0.1:" + std::to_string(callbackPort));
  EXPECT_EQ(int(calls[0][1][1][1]), 1);
  EXPECT_EQ(std::string(calls[1][0]), "command");
  EXPECT_EQ(std::string(calls[1][1][0][1]), "ALIVE");

  XmlRpcValue event;
  event[0] = "0180AB12";
  event[1] = "TEMP";
  // The letter travels as its character code and shows up as F again in the text below. The value
  // 21.5 is written with two decimals, and the record starts with ENO and has no quotes, unlike
  // the central's events.
  event[2] = static_cast<int>('F');
  event[3] = 21.5;
  event[4] = 1;
  ASSERT_TRUE(bool(eno.call("send", event)));
  ASSERT_TRUE(eventPosted());
  links.notify(2);
  EXPECT_EQ(links.events().take(), "{ENO,0180AB12,TEMP,F,21.50,1};");
}

}  // namespace
}  // namespace hardware

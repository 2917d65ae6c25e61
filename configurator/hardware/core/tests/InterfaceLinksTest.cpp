/*
 * Checks how gateway and central connections are registered, used and taken down, with a fake
 * library that records each call as a text and returns prepared results. The usual path is to bind
 * the window, start the callback server and then call InitInterface per port, where only a
 * positive answer counts as registered. The outcome is kept in the state flags for the central and
 * in Connected for each gateway, and later calls depend on it. Tests fill the result queues before
 * the call under test and then compare result codes, recorded calls and reported errors.
 */
#include "configurator/hardware/core/InterfaceLinks.h"

#include <gtest/gtest.h>

#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "configurator/hardware/core/tests/GatewayFixture.h"
#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

using model::THdwInterface;
using Strings = std::vector<std::string>;

class InterfaceLinksTest : public ::testing::Test {
 protected:
  InterfaceLinksTest() : links(lib, p, port) {
    p.Einst.IPAdrOwn = "10.0.0.5";
    p.Einst.PortOwn = 3101;
    p.Einst.IPCentr = "10.0.0.2";
    links.setLog([this](const std::string& line) { logged.push_back(line); });
    links.hideCentralTest = [this] { ++hidden; };
  }
  THdwInterface& gateway(const std::string& name, int iType, int sysId, const std::string& ip,
                         int ipPort = 2110) {
    return testing::AddGateway(p, name, iType, sysId, ip, ipPort);
  }

  testing::FakeCommLib lib;
  model::Project p;
  platform::testing::ScriptedPort port;
  InterfaceLinks links;
  Strings logged;
  int hidden = 0;
};

TEST_F(InterfaceLinksTest, CentralRegistrationSetsAFlagPerAnsweredPort) {
  struct Case {
    std::deque<int> serverAndInits;  // StartXMLServer, then init on 2001, 2010, 2000
    int result;
    bool rf, hmip, wired;
  };
  const Case cases[] = {
      {{4711, 1, 1, 1}, 0, true, true, true},
      {{1, -2, 1, 0}, 0, false, true, true},  // a fault is no registration
      {{4711, -1, -1, -1}, 1, false, false, false},
      {{0}, 2, false, false, false},
  };
  for (const Case& c : cases) {
    lib.calls.clear();
    links.state = {};
    hidden = 0;
    // The first number answers the server start, the rest answer the ports in the order 2001,
    // 2010, 2000. In the second case -2 for 2001 leaves only the RF flag unset, and the result is
    // still 0 because other ports answered.
    lib.results["StartXMLServer"] = {c.serverAndInits.front()};
    lib.results["InitInterface"] = std::deque<int>(c.serverAndInits.begin() + 1, c.serverAndInits.end());
    EXPECT_EQ(links.BuildConnectionToCent(), c.result);
    EXPECT_EQ(links.state.RegisteredRF, c.rf);
    EXPECT_EQ(links.state.RegisteredHmIP, c.hmip);
    EXPECT_EQ(links.state.RegisteredWired, c.wired);
    // The central test is hidden on both kinds of failure, 1 for no port answering and 2 for a
    // server that did not start.
    EXPECT_EQ(hidden, c.result ? 1 : 0);
    ASSERT_GE(lib.calls.size(), 2u);
    EXPECT_EQ(lib.calls[0], "SetParentHandle 0 1134");  // bound before the server starts
    EXPECT_EQ(lib.calls[1], "StartXMLServer 3101");
    // Without a running server no port may be tried, as the peer would have nowhere to send its
    // events.
    if (c.result != 2) {
      EXPECT_EQ(lib.callsOf("InitInterface"),
                (Strings{"xmlrpc://10.0.0.5:3101 81 10.0.0.2 2001", "xmlrpc://10.0.0.5:3101 90 10.0.0.2 2010",
                         "xmlrpc://10.0.0.5:3101 80 10.0.0.2 2000"}));
    }
  }
  // Three of the four cases get past the server start, and each waits 500 ms for each of its three
  // ports, 4500 ms in total.
  EXPECT_EQ(port.waitedMs, 3 * 3 * 500);
}

TEST_F(InterfaceLinksTest, NoRegistrationWithoutAnOwnAddress) {
  // Blanks count as no address. Each of the four calls below must then stop before it starts the
  // server, and each reports its own error.
  p.Einst.IPAdrOwn = "  ";
  gateway("Haus", model::ITypeCCU, 6000, "10.0.0.9");
  EXPECT_EQ(links.BuildConnectionToCent(), 1);
  EXPECT_FALSE(links.ConnectToPCBidCos(2001));
  EXPECT_EQ(links.BuildConnectionToInterface("Haus"), 2);
  EXPECT_EQ(links.BuildConnectionToCommonInterface("FHZ", 12000), 2);
  EXPECT_TRUE(lib.callsOf("InitInterface").empty());
  EXPECT_TRUE(lib.callsOf("StartXMLServer").empty());
  EXPECT_EQ(port.errors(), Strings(4, kCentralConnectError));
}

TEST_F(InterfaceLinksTest, GatewayOfKind10RegistersThreePortsAndOneAnsweredPortSuffices) {
  THdwInterface& gw = gateway("Haus", model::ITypeCCU, 6000, "10.0.0.9");
  // Only port 2010 answers, yet the gateway counts as connected, and the other two ports are still
  // tried.
  lib.results["InitInterface"] = {-1, 1, -1};
  EXPECT_EQ(links.BuildConnectionToInterface("Haus"), 0);
  EXPECT_TRUE(gw.Connected);
  EXPECT_EQ(lib.callsOf("InitInterface"), (Strings{"xmlrpc://10.0.0.5:3101 Haus_81 10.0.0.9 2001",
                                                   "xmlrpc://10.0.0.5:3101 Haus_90 10.0.0.9 2010",
                                                   "xmlrpc://10.0.0.5:3101 Haus_80 10.0.0.9 2000"}));
  lib.calls.clear();
  EXPECT_EQ(links.BuildConnectionToInterface("Haus"), 0);  // already connected: no call
  EXPECT_TRUE(lib.callsOf("InitInterface").empty());
  EXPECT_EQ(links.BuildConnectionToInterface("Fehlt"), 3);

  THdwInterface& central = gateway("TK", model::ITypeCentral, 6000, "10.0.0.8");
  lib.results["InitInterface"] = {-2};
  EXPECT_EQ(links.BuildConnectionToInterface("TK"), 2);
  EXPECT_FALSE(central.Connected);
  EXPECT_EQ(lib.callsOf("InitInterface").size(), 1u);  // kind 20: port 2001 only
  EXPECT_TRUE(port.errors().empty());
  // The 1 is the index of "TK", the second gateway added. A success here sets Connected just as
  // the call by name does, but a failure also reports an error, which the call by name above did
  // not.
  EXPECT_TRUE(links.ConnectToInterf(1, 2001, true));  // answered now
  EXPECT_TRUE(central.Connected);
  lib.results["InitInterface"] = {-1};
  EXPECT_FALSE(links.ConnectToInterf(1, 2001, true));
  EXPECT_EQ(port.errors(), Strings{kCentralConnectError});
}

TEST_F(InterfaceLinksTest, ProgramEndDeregistersWhereItRegisteredAndKeepsWhatFailed) {
  THdwInterface& ccu = gateway("Haus", model::ITypeCCU, 6000, "10.0.0.9");
  THdwInterface& hue = gateway("Hue", model::ITypeHue, 5000, "10.0.0.7");
  THdwInterface& tk = gateway("TK", model::ITypeCentral, 6000, "10.0.0.8");
  ccu.Connected = hue.Connected = tk.Connected = true;
  p.Einst.TaskRInCent = false;
  ASSERT_TRUE(links.ConnectToPCBidCos(2001));
  p.Einst.IPCentr = "10.0.0.3";  // changed later in the window
  lib.calls.clear();
  // The first three answers belong to the three ports of "Haus", the -1 to "TK" and the last 1 to
  // the central. "Hue" uses up none, since it is never called.
  lib.results["InitInterface"] = {1, 1, 1, -1, 1};
  links.DisconnectInterfaces();
  EXPECT_EQ(lib.callsOf("InitInterface"),
            (Strings{"xmlrpc://10.0.0.5:3101 - 10.0.0.9 2001", "xmlrpc://10.0.0.5:3101 - 10.0.0.9 2000",
                     "xmlrpc://10.0.0.5:3101 - 10.0.0.9 2010", "xmlrpc://10.0.0.5:3101 - 10.0.0.8 2001",
                     "xmlrpc://10.0.0.5:3101 - 10.0.0.2 2001"}));
  EXPECT_FALSE(ccu.Connected);
  EXPECT_TRUE(hue.Connected);  // not a registering kind: untouched
  EXPECT_TRUE(tk.Connected);   // the peer did not answer
  EXPECT_FALSE(links.state.RegisteredRF);
  // A failed deregistration is only logged, and the remaining ones still take place.
  EXPECT_EQ(logged, Strings{"Abmeldung vom Gateway TK auf Port 2001 fehlgeschlagen (-1)"});
}

TEST_F(InterfaceLinksTest, ValueUsageReportsJudgeTheAnswerByMode) {
  THdwInterface& gw = gateway("Haus", model::ITypeCCU, 6000, "10.0.0.9");
  gw.Connected = true;
  // For a gateway any answer counts, even 0, and only a negative result is a failure. In PC mode
  // further down, 0 already counts as a failure and 1 is needed.
  lib.results["ReportValueUsage"] = {0, -2};
  EXPECT_TRUE(links.InterfaceReportValueUsage("KEQ1:1", "PRESS_SHORT", "Haus", 2001));  // answered false
  EXPECT_FALSE(links.InterfaceReportValueUsage("KEQ1:1", "PRESS_SHORT", "Haus", 2001));
  EXPECT_FALSE(links.InterfaceReportValueUsage("KEQ1:1", "PRESS_SHORT", "Fehlt", 2001));
  EXPECT_EQ(lib.callsOf("ReportValueUsage"),
            (Strings{"KEQ1:1 PRESS_SHORT 1 10.0.0.9 2001", "KEQ1:1 PRESS_SHORT 1 10.0.0.9 2001"}));

  // A gateway that is not connected is first registered. As that fails here, an error is reported
  // and the usage report is not sent.
  gw.Connected = false;
  lib.defaults["InitInterface"] = -1;
  EXPECT_FALSE(links.InterfaceReportValueUsage("KEQ1:1", "PRESS_SHORT", "Haus", 2001));
  EXPECT_EQ(port.errors(), Strings{kGatewayConnectError});

  EXPECT_FALSE(links.InterfaceReportValueUsagePCMode("KEQ1:1", "STATE"));  // not registered
  links.state.RegisteredHmIP = true;
  lib.results["ReportValueUsage"] = {0, 1};
  EXPECT_FALSE(links.InterfaceReportValueUsagePCMode("KEQ1:1", "STATE"));
  EXPECT_TRUE(links.InterfaceReportValueUsagePCMode("KEQ1:1", "STATE"));
  EXPECT_EQ(lib.callsOf("ReportValueUsage").back(), "KEQ1:1 STATE 1 10.0.0.5 2001");
}

TEST_F(InterfaceLinksTest, EnOceanGatewaysGetTheReceiverTheyCanReach) {
  gateway("EnoLokal", model::ITypeEnOcean, 14000, "127.0.0.1", 14000);
  gateway("EnoFern", model::ITypeEnOcean, 14000, "10.0.0.6", 14001);
  gateway("Haus", model::ITypeCCU, 6000, "10.0.0.9");
  EXPECT_EQ(links.BuildConnectionToEnoInterface("EnoLokal", 1), 0);
  EXPECT_EQ(links.BuildConnectionToEnoInterface("EnoFern", 0), 0);
  // An unknown name gives 3 and a gateway of another kind 4, while 2 further down means that the
  // gateway did not take the configuration.
  EXPECT_EQ(links.BuildConnectionToEnoInterface("Fehlt", 1), 3);
  EXPECT_EQ(links.BuildConnectionToEnoInterface("Haus", 1), 4);
  lib.results["EnoGatewayConfig"] = {-1};
  EXPECT_EQ(links.BuildConnectionToEnoInterface("EnoFern", 1), 2);
  lib.calls.clear();
  links.EnoLearnMode();
  EXPECT_EQ(lib.callsOf("EnoGatewayConfig"),
            (Strings{"127.0.0.1:14000 10.0.0.5:3101 1", "10.0.0.6:14001 10.0.0.5:3101 1"}));
  lib.calls.clear();
  lib.results["StartXMLServer"] = {0};
  links.EnoLearnMode();  // no server: nothing sent
  EXPECT_TRUE(lib.callsOf("EnoGatewayConfig").empty());
}

TEST_F(InterfaceLinksTest, EventsAreFetchedOnlyForTheEventBufferAndBounded) {
  // The two notify(2) calls use up the first two texts, so "x" never appears. The first text lacks
  // a closing ";", which is added when it is stored, so that records can be strung together.
  lib.eventTexts = {"[\"81\",\"KEQ1:1\",\"PRESS\",true];[\"81\",\"KEQ1:2\",\"PRESS\",true]", "", "x"};
  links.notify(1);  // the input list: not ours
  EXPECT_TRUE(links.events().empty());
  links.notify(2);
  links.notify(2);  // an empty text adds nothing
  EXPECT_EQ(links.events().text(), "[\"81\",\"KEQ1:1\",\"PRESS\",true];[\"81\",\"KEQ1:2\",\"PRESS\",true];");

  // With room for two records, adding "c" drops the oldest one, "a". Taking the text also empties
  // the list.
  PendingEvents small(2);
  for (const char* r : {"a", "b", "c"}) small.add(r);
  EXPECT_EQ(small.take(), "b;c;");
  EXPECT_TRUE(small.empty());
}

TEST_F(InterfaceLinksTest, DestroyUnbindsTheWindowBeforeTheServerStops) {
  // Handle 0 is set first so that the stopping server has no window left to post to. No
  // InitInterface call appears, because deregistering is the separate job of DisconnectInterfaces.
  links.destroy();
  EXPECT_EQ(lib.calls, (Strings{"SetParentHandle 0 0", "StopXMLServer "}));
}

}  // namespace
}  // namespace hardware

/*
 * Checks a link runtime from outside: fake engines on loopback record the XML-RPC events it sends,
 * and an injected clock decides when a target's time is up. Single calls of turn() and the deliver
 * methods cover expiry, the gate and a refused connection; a separate thread then runs the whole
 * loop while command words pause, resume and end it. The last test needs no runtime and checks
 * which caller addresses the settings let in.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>

#include "links/core/CommandWord.h"
#include "links/core/LinkRuntime.h"
#include "links/core/tests/NetSupport.h"
#include "platform/tests/FakeTimeSource.h"

namespace links {
namespace {

LinkProfile lanProfile() {
  LinkProfile p;
  p.name = "TestLink";
  p.expiry = TargetExpiry::FromTwo;
  p.sendsInstTimeout = true;
  return p;
}

TEST(LinkRuntimeTest, ALapsedTargetGetsInstTimeoutOnTheInjectedClock) {
  linktest::FakeEngine target;
  ASSERT_GT(target.port(), 0);
  platform::testing::FakeTimeSource time;
  time.setMs(1000);
  LinkRuntime runtime(lanProfile(), EventStyle::Fhz, LinkSettings::fromText(""), time);
  runtime.state().setTarget(target.hostPort(), "cfg", runtime.clock().nowMs(), 600000);
  // Exactly 600000 ms have passed since registration at 1000, which still counts as alive; the
  // target goes one millisecond later, at 601001.
  time.setMs(1000 + 600000);
  runtime.turn(nullptr);
  EXPECT_FALSE(runtime.state().target().empty());
  time.setMs(1000 + 600001);
  runtime.turn(nullptr);
  EXPECT_TRUE(runtime.state().target().empty());
  EXPECT_EQ(target.waitFor(1),
            std::vector<std::string>{"event|string:10070|string:0|string:INST-TIMEOUT|int:0"});
}

TEST(LinkRuntimeTest, EventsGoToTheEngineByTheGateAndToTheTargetWhenRegistered) {
  linktest::FakeEngine engine, target;
  platform::testing::FakeTimeSource time;
  LinkRuntime runtime(lanProfile(), EventStyle::Fhz, LinkSettings::fromText(""), time);
  runtime.state().setEngineUrl("xmlrpc://" + engine.hostPort());
  runtime.deliverToTarget(LinkEvent::integer("1234", "FS20", 1));  // no target: dropped
  runtime.state().setTarget(target.hostPort(), "cfg", 0, 0);
  runtime.deliverToTarget(LinkEvent::integer("1234", "FS20", 2));
  // With the gate closed, event 3 is held back, while the TEMPERATURE event passes because of its
  // true argument. The engine therefore sees two events, not three.
  runtime.state().engineActive = false;
  runtime.deliverToEngine(LinkEvent::integer("1234", "FS20", 3));
  runtime.deliverToEngine(LinkEvent::real("1234", "TEMPERATURE", 21.5), true);
  runtime.state().engineActive = true;
  runtime.deliverToEngine(LinkEvent::text("1234", "TEXT", "a b"));
  EXPECT_EQ(target.waitFor(1), std::vector<std::string>{"event|string:10070|string:1234|string:FS20|int:2"});
  EXPECT_EQ(engine.waitFor(2), (std::vector<std::string>{
                                   "event|string:10070|string:1234|string:TEMPERATURE|double:21.5",
                                   "event|string:10070|string:1234|string:TEXT|string:a b",
                               }));
}

TEST(LinkRuntimeTest, AFailedCallClosesTheGateWhereTheProgramSaysSo) {
  LinkProfile p = lanProfile();
  p.failureClosesGate = true;
  LinkRuntime runtime(p, EventStyle::Fhz, LinkSettings::fromText("EventConnectMs=500\n"));
  testsupport::ReservedPort refused;
  runtime.state().setEngineUrl("xmlrpc://127.0.0.1:" + std::to_string(refused.port()));
  runtime.deliverToEngine(LinkEvent::integer("1", "FS20", 1));
  // The outcome of the call is not waited for by deliverToEngine, so the gate is polled for up to
  // 200 times 10 ms, 2 s in all, well above the 500 ms set for connecting.
  for (int i = 0; i < 200 && runtime.state().engineActive; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(runtime.state().engineActive);
  EXPECT_EQ(runtime.events().failed(), 1u);
}

}  // namespace
}  // namespace links

namespace links {
namespace {

class CountingDevice : public DeviceSide {
 public:
  bool start() override { return true; }
  void turn(std::int64_t) override { ++turns; }
  void stop() override {}
  int activeSlots() const override { return 0; }
  // Atomic because the loop thread counts up while the test thread reads.
  std::atomic<int> turns{0};
};

// Turns counted over a short wait.
int turnsDuring(CountingDevice& d, std::chrono::milliseconds wait) {
  const int before = d.turns;
  std::this_thread::sleep_for(wait);
  return d.turns - before;
}

TEST(LinkRuntimeTest, StopPausesTheWorkStartResumesItAndALaterStopPausesAgain) {
  LinkProfile p = lanProfile();
  LinkRuntime runtime(p, EventStyle::Fhz, LinkSettings::fromText("RpcPort=0\nStartDelayMs=0\n"));
  CountingDevice device;
  // Starts at -1 so that the 0 expected at the end has to come from run().
  int code = -1;
  std::thread loop([&] { code = runtime.run(device); });
  auto word = [&](const char* w) { runCommandWord({runtime.state(), runtime.profile(), 0, 0}, w, 0); };
  using std::chrono::milliseconds;
  EXPECT_GT(turnsDuring(device, milliseconds(200)), 2);
  word("STOP");
  // Leaves the loop time to see the word and finish a turn already begun, which would otherwise be
  // counted in the pause.
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(turnsDuring(device, milliseconds(200)), 0);
  word("START");
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_GT(turnsDuring(device, milliseconds(200)), 2);
  word("STOP");
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(turnsDuring(device, milliseconds(200)), 0);
  word("REFRESH");
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_GT(turnsDuring(device, milliseconds(200)), 2);
  word("ENDPGM");
  // The join comes before the read of code, which the loop thread writes.
  loop.join();
  EXPECT_EQ(code, 0);
}

}  // namespace
}  // namespace links

namespace links {
namespace {

// Which callers the XML-RPC server of a program takes: this machine, the
// engine's host and the hosts of CommandHosts; other LAN hosts are refused.
TEST(LinkRuntimeTest, ControlCallsComeFromLoopbackTheEngineHostAndCommandHostsOnly) {
  struct Case {
    std::string engineUrl, settings;
    std::vector<std::string> accepted, refused;
  };
  const std::vector<Case> cases = {
      {"xmlrpc://127.0.0.1:2110",
       "",
       {"127.0.0.1", "127.0.0.9"},
       {"192.168.1.20", "10.0.0.1", "169.254.1.1"}},
      {"xmlrpc://192.168.1.5:2110", "", {"192.168.1.5", "127.0.0.1"}, {"192.168.1.6", "192.168.1.20"}},
      {"xmlrpc://localhost:2110", "", {"127.0.0.1"}, {"192.168.1.5"}},
      {"192.168.1.5:2110",
       "CommandHosts=10.1.2.3, 172.16.4.0/24, not a host!, 300.1.1.1\n",
       {"192.168.1.5", "10.1.2.3", "172.16.4.77"},
       {"10.1.2.4", "172.16.5.1", "192.168.1.20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engineUrl + " / " + c.settings);
    XmlRpc::AcceptedNetworks networks;
    ASSERT_TRUE(networks.set(controlCallerNetworks(c.engineUrl, LinkSettings::fromText(c.settings))));
    for (const std::string& a : c.accepted) EXPECT_TRUE(networks.contains(ntohl(inet_addr(a.c_str())))) << a;
    for (const std::string& a : c.refused) EXPECT_FALSE(networks.contains(ntohl(inet_addr(a.c_str())))) << a;
  }
}

}  // namespace
}  // namespace links

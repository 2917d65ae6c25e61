// The sign-on, sign-off, log-on and input of visualisation clients through
// the command channel: bound to the slot's host, room made by clients that
// cannot be reached, and log lines bounded under load.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/services/ServerLog.h"
#include "engine/services/tests/ServicesFixture.h"
#include "format/UserPassword.h"
#include "xmlrpc/HmacMd5.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace engine::services::testing {
namespace {

using XmlRpc::XmlRpcValue;

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kSlotHost = 0xC0A80105;  // 192.168.1.5
constexpr std::uint32_t kOtherHost = 0xC0A80106;

class VisuCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.state.run.executionRunning.store(true);
    lamp = h.addObject("LAMPE", ValueRecord::integer(0));
  }
  XmlRpcValue channel(std::uint32_t caller, int code, const std::string& text) {
    XmlRpc::XmlRpcServer::CallerScope scope(h.services.server(), caller);
    return h.call("comtaskrunner", params(code, text))[0];
  }
  std::string signOn(const std::string& host, int port) {
    return static_cast<std::string>(channel(kLoopback, 1001, host + ";" + std::to_string(port)));
  }
  ServicesHouse h;
  std::int32_t lamp = 0;
};

// Sign-off, log-on and input count only from the slot's own host; refused,
// they change nothing.
TEST_F(VisuCommandsTest, SignOffLogOnAndInputAreBoundToTheSlotsHost) {
  h.tables.settings.users = {"anna;" + format::scrambleUserPassword("pw", 'A') + ";"};
  h.run();
  const std::string answer = signOn("192.168.1.5", 3100);
  ASSERT_EQ(answer.substr(0, 2), "0;") << answer;
  const std::string nonce = answer.substr(answer.find("@NONCE:") + 7);
  const std::string logOn = "0;anna;" + XmlRpc::HmacMd5Hex("pw", nonce);
  struct Case {
    std::uint32_t caller;
    const char* what;
    std::string expected;
  };
  const Case cases[] = {
      {kOtherHost, "1002", "0"}, {kOtherHost, "1003", "0"},        {kOtherHost, "setobjvalidx", "-3"},
      {kLoopback, "1002", "0"},  {kLoopback, "1003", "0"},         {kLoopback, "setobjvalidx", "-3"},
      {kSlotHost, "1003", "1"},  {kSlotHost, "setobjvalidx", "1"}, {kSlotHost, "1002", "1"},
  };
  for (const Case& c : cases) {
    std::string got;
    const std::string what = c.what;
    if (what == "setobjvalidx") {
      XmlRpc::XmlRpcServer::CallerScope scope(h.services.server(), c.caller);
      got = std::to_string(static_cast<int>(h.call("setobjvalidx", params(11, lamp, "1"))[0]));
    } else {
      got = static_cast<std::string>(channel(c.caller, std::stoi(what), what == "1002" ? "0" : logOn));
    }
    EXPECT_EQ(got, c.expected) << c.what << " from " << std::hex << c.caller;
    const bool signedOff = c.caller == kSlotHost && what == "1002";
    EXPECT_EQ(h.services.slots().check(0, "192.168.1.5"), signedOff ? 3 : 1) << c.what;
  }
  // Signed off by its own host: no client is left.
  EXPECT_EQ(h.state.counts.signedOnVisu.load(), 0);
}

// A caller off this machine may sign on only its own address: naming a
// third host (or this machine's loopback) would send every push there and
// leave the caller unable to sign it off. Refusals log once a minute.
TEST_F(VisuCommandsTest, ACallerOffThisMachineSignsOnOnlyItsOwnAddress) {
  h.enableFiles();
  h.state.log.setLoggingOn(true);
  h.state.log.setLevel(3);
  peer::Listener callback;
  const std::string port = std::to_string(callback.port());
  struct Case {
    std::uint32_t caller;
    std::string host;
    bool taken;
  };
  const Case cases[] = {
      {kSlotHost, "192.168.1.6", false}, {kSlotHost, "127.0.0.1", false},  {kSlotHost, "localhost", false},
      {kSlotHost, "haus.local", false},  {kSlotHost, "192.168.1.5", true}, {kLoopback, "127.0.0.1", true},
      {kLoopback, "192.168.1.6", true},
  };
  for (const Case& c : cases) {
    const std::string answer = static_cast<std::string>(channel(c.caller, 1001, c.host + ";" + port));
    EXPECT_EQ(!answer.empty() && answer != "-1", c.taken) << c.host << " from " << std::hex << c.caller;
  }
  EXPECT_EQ(h.state.counts.signedOnVisu.load(), 3);
  const std::string log = h.syslogText();
  const std::string line = "fremde Rueckrufadresse: 192.168.1.5 nannte ";
  EXPECT_NE(log.find(line + "192.168.1.6"), std::string::npos) << log;
  EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << log;
}

// Eight clients whose callback ports are closed take every slot; a live
// client still gets one, and live clients keep theirs.
TEST_F(VisuCommandsTest, ClientsThatCannotBeReachedMakeRoomForALiveOne) {
  std::vector<int> closed;
  for (int i = 0; i < kVisuSlotCount; ++i) {
    peer::Listener gone;
    closed.push_back(gone.port());
  }
  for (int port : closed) EXPECT_NE(signOn("127.0.0.1", port), "-1");
  EXPECT_EQ(h.state.counts.signedOnVisu.load(), kVisuSlotCount);

  std::vector<std::unique_ptr<peer::Listener>> live;
  for (int i = 0; i < kVisuSlotCount; ++i) {
    live.push_back(std::make_unique<peer::Listener>());
    EXPECT_EQ(signOn("127.0.0.1", live.back()->port()).substr(0, 2), std::to_string(i) + ";") << i;
  }
  // The dead are gone for good: their slots are free, not remembered.
  VisuSlot s;
  ASSERT_TRUE(h.services.slots().snapshot(7, s));
  EXPECT_EQ(s.port, live.back()->port());
  // Eight live clients: a ninth, a second later (the clients are probed
  // once a second at most), gets no slot and takes none.
  h.advance(1);
  peer::Listener ninth;
  EXPECT_EQ(signOn("127.0.0.1", ninth.port()), "-1");
  EXPECT_EQ(h.state.counts.signedOnVisu.load(), kVisuSlotCount);
  for (int i = 0; i < kVisuSlotCount; ++i) {
    ASSERT_TRUE(h.services.slots().snapshot(i, s));
    EXPECT_EQ(s.port, live[static_cast<std::size_t>(i)]->port()) << i;
  }
}

TEST(ServerLogTest, SignOnsAreThrottledAndEachRefusedAddressLogsOncePerMinute) {
  interp::testing::House h;
  h.enableFiles();
  h.state.log.setLoggingOn(true);
  h.state.log.setLevel(3);
  std::int64_t nowMs = 1000;
  ServerLog log(h.state.log, [&] { return nowMs; });
  const auto count = [&](const std::string& text) {
    const std::string all = h.syslogText();
    std::size_t n = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
  };
  for (int i = 0; i < 20; ++i) log.signOn("10.0.0." + std::to_string(i % 7), i % 7);
  EXPECT_EQ(count("Signon Visu"), 3u);
  nowMs += 30000;
  log.flush();
  EXPECT_EQ(count("Signon Visu: 17 weitere Meldungen"), 1u);
  log.signOn("10.0.0.9", 0);
  EXPECT_EQ(count("Signon Visu10.0.0.9 -> 1"), 1u);

  for (int i = 0; i < 50; ++i) {
    log.refused(0x0A000009);  // 10.0.0.9
    log.refused(0x0B000001);  // 11.0.0.1
    nowMs += 1000;
  }
  EXPECT_EQ(count("RPCNETS=: 10.0.0.9"), 1u);
  EXPECT_EQ(count("RPCNETS=: 11.0.0.1"), 1u);
  nowMs += 10000;
  log.refused(0x0A000009);
  EXPECT_EQ(count("RPCNETS=: 10.0.0.9"), 2u);
}

}  // namespace
}  // namespace engine::services::testing

/*
 * Runs a real slot server on loopback and connects clients from different 127.x addresses, which
 * stand for different devices. In the fixture tests the server works on its own thread and reports
 * to a Recorder, whose lines the test thread waits for before its next step; that waiting is what
 * makes slot numbers predictable. A second Recorder collects the server's log. Covered are
 * takeover by a returning address, refusal when full or outside the accepted networks, data
 * reaching the right slot, and failures on opening.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "links/core/SlotServer.h"
#include "links/core/tests/NetSupport.h"

namespace links {
namespace {

using namespace std::chrono_literals;

class Recorder : public SlotHandler {
 public:
  void onConnect(int slot, const std::string& address) override {
    add("connect " + std::to_string(slot) + " " + address);
  }
  void onData(int slot, const char* bytes, int count) override {
    add("data " + std::to_string(slot) + " " + std::string(bytes, count));
    // Dropping the slot from inside its own data callback is part of what is tested. The pointer
    // is used for "bye" alone, so a test that never sends it can leave server null.
    if (std::string(bytes, count) == "bye") server->drop(slot);
  }
  void onDisconnect(int slot) override { add("disconnect " + std::to_string(slot)); }

  void add(const std::string& line) {
    std::lock_guard lock(mutex);
    lines.push_back(line);
  }
  // Waits until the line is there.
  bool saw(const std::string& line) {
    // Gives up after 200 looks 10 ms apart, about 2 s.
    for (int i = 0; i < 200; ++i) {
      {
        // The lock ends with the inner block, before the sleep; held longer, it would block the
        // server thread in add() and the awaited line could not arrive.
        std::lock_guard lock(mutex);
        for (const auto& l : lines)
          if (l == line) return true;
      }
      std::this_thread::sleep_for(10ms);
    }
    return false;
  }

  SlotServer* server = nullptr;
  std::mutex mutex;
  std::vector<std::string> lines;
};

class SlotServerTest : public ::testing::Test {
 protected:
  void start(int slots) {
    SlotServerOptions o;
    o.bindAddress = "127.0.0.1";
    o.slots = slots;
    // Opening comes before the thread starts, so port() is known when start() returns and clients
    // can connect at once. The log and the handler's pointer are also set before run() can use
    // them.
    ASSERT_EQ(server.open(o), SlotServer::kOk);
    server.setLog([this](const std::string& line) { log.add(line); });
    handler.server = &server;
    thread = std::thread([this] { result = server.run(handler); });
  }
  void TearDown() override {
    // run() has to be told to end before the join, or the join would wait forever; a thread left
    // unjoined would terminate the program on destruction.
    server.stop();
    if (thread.joinable()) thread.join();
  }

  SlotServer server;
  Recorder handler, log;
  std::thread thread;
  int result = 0;
};

TEST_F(SlotServerTest, APeerThatConnectsAgainKeepsOnlyItsNewestSlot) {
  start(6);
  linktest::Client first(server.port(), "127.0.0.2");
  ASSERT_TRUE(handler.saw("connect 0 127.0.0.2"));
  linktest::Client other(server.port(), "127.0.0.3");
  ASSERT_TRUE(handler.saw("connect 1 127.0.0.3"));
  linktest::Client again(server.port(), "127.0.0.2");
  // The old connection goes first and the new one takes its slot.
  ASSERT_TRUE(again.send("here"));
  ASSERT_TRUE(handler.saw("data 0 here"));
  EXPECT_TRUE(first.closedByPeer());
  EXPECT_EQ(server.usedSlots(), 2);
  EXPECT_TRUE(log.saw("Verbindung ersetzt (neue Verbindung von derselben IP), IP 127.0.0.2"));
  {
    std::lock_guard lock(handler.mutex);
    // The whole list is compared because the order matters: slot 0 must be reported as
    // disconnected before it is reported as connected again.
    EXPECT_EQ(handler.lines,
              (std::vector<std::string>{"connect 0 127.0.0.2", "connect 1 127.0.0.3", "disconnect 0",
                                        "connect 0 127.0.0.2", "data 0 here"}));
  }
  // Slots 0 and 1 are in use after the takeover, so a new address gets slot 2.
  linktest::Client fourth(server.port(), "127.0.0.4");
  EXPECT_TRUE(handler.saw("connect 2 127.0.0.4"));
}

// Every slot taken, one of them by a device whose old connection is still
// half-open: the device reconnecting gets its slot, a new address does not.
TEST_F(SlotServerTest, WithEverySlotTakenADeviceStillTakesOverItsOwnSlot) {
  start(2);
  linktest::Client stale(server.port(), "127.0.0.2"), other(server.port(), "127.0.0.3");
  // The second client's line shows that both slots are taken before the stranger tries.
  ASSERT_TRUE(handler.saw("connect 1 127.0.0.3"));
  linktest::Client stranger(server.port(), "127.0.0.4");
  EXPECT_TRUE(stranger.closedByPeer());
  linktest::Client again(server.port(), "127.0.0.2");
  ASSERT_TRUE(again.send("back"));
  EXPECT_TRUE(handler.saw("data 0 back"));
  EXPECT_TRUE(stale.closedByPeer());
  EXPECT_EQ(server.usedSlots(), 2);
  EXPECT_TRUE(log.saw("Verbindung ersetzt (neue Verbindung von derselben IP), IP 127.0.0.2"));
  // The takeover of slot 0 must leave the neighbour's connection working.
  ASSERT_TRUE(other.send("untouched"));
  EXPECT_TRUE(handler.saw("data 1 untouched"));
}

TEST_F(SlotServerTest, FullSlotsRefuseTheNextPeerAndDataAndDropReachTheRightSlot) {
  start(2);
  linktest::Client a(server.port(), "127.0.0.2"), b(server.port(), "127.0.0.3");
  ASSERT_TRUE(handler.saw("connect 1 127.0.0.3"));
  linktest::Client c(server.port(), "127.0.0.4");
  EXPECT_TRUE(c.closedByPeer());
  EXPECT_TRUE(log.saw("Verbindung abgewiesen (alle Plaetze belegt), IP 127.0.0.4"));
  ASSERT_TRUE(b.send("hello"));
  EXPECT_TRUE(handler.saw("data 1 hello"));
  ASSERT_TRUE(server.send(0, "abc", 3));
  EXPECT_EQ(a.receive(3), "abc");
  // Makes the Recorder drop slot 0, after which sending to the empty slot must return false while
  // slot 1 carries on.
  ASSERT_TRUE(a.send("bye"));
  EXPECT_TRUE(handler.saw("disconnect 0"));
  EXPECT_TRUE(a.closedByPeer());
  EXPECT_FALSE(server.send(0, "x", 1));
  ASSERT_TRUE(b.send("still"));
  EXPECT_TRUE(handler.saw("data 1 still"));
}

TEST_F(SlotServerTest, PeersOutsideTheAcceptedNetworksAreRefused) {
  SlotServerOptions o;
  o.bindAddress = "127.0.0.1";
  ASSERT_TRUE(o.networks.set({"127.0.0.2/32"}));
  ASSERT_EQ(server.open(o), SlotServer::kOk);
  server.setLog([this](const std::string& line) { log.add(line); });
  thread = std::thread([this] { server.run(handler); });
  linktest::Client refused(server.port(), "127.0.0.3");
  EXPECT_TRUE(refused.closedByPeer());
  linktest::Client taken(server.port(), "127.0.0.2");
  EXPECT_TRUE(handler.saw("connect 0 127.0.0.2"));
  EXPECT_TRUE(log.saw("Verbindung abgewiesen (Netz nicht zugelassen), IP 127.0.0.3"));
}

TEST(SlotServerOpenTest, ABusyPortOrBadAddressFailsWithItsCode) {
  SlotServer a, b, c;
  SlotServerOptions o;
  o.bindAddress = "127.0.0.1";
  ASSERT_EQ(a.open(o), SlotServer::kOk);
  o.port = a.port();
  EXPECT_EQ(b.open(o), SlotServer::kBindFailed);
  o.bindAddress = "not-an-address";
  // Port 0 rules out a busy port, so the failure can come from the address alone.
  o.port = 0;
  EXPECT_EQ(c.open(o), SlotServer::kBindFailed);
}

}  // namespace
}  // namespace links

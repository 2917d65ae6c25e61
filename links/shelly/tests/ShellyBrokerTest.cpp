#include <gtest/gtest.h>

#include <map>

#include "links/shelly/ShellyBroker.h"
#include "links/shelly/tests/MqttTestPackets.h"

namespace links::shelly {
namespace {

using namespace shellytest;

class BrokerFixture : public ::testing::Test {
 protected:
  void make(BrokerOptions options = {}) {
    options.slots = 4;
    broker = std::make_unique<ShellyBroker>(
        options,
        [this](int slot, const std::string& b) {
          sent[slot] += b;
          return true;
        },
        [this](int slot) { dropped.push_back(slot); },
        [this](ShellyEvent e) { events.push_back(e.event.address + " " + e.event.key); },
        [this](const std::string& line) { log.push_back(line); });
    for (int i = 0; i < 4; ++i) broker->onConnect(i, "127.0.0." + std::to_string(i + 2));
  }
  void feed(int slot, const std::string& bytes) {
    broker->onData(slot, bytes.data(), static_cast<int>(bytes.size()));
  }

  std::unique_ptr<ShellyBroker> broker;
  std::map<int, std::string> sent;
  std::vector<int> dropped;
  std::vector<std::string> events, log;
};

TEST_F(BrokerFixture, AnswersConnectSubscribeAndPingWithTheirExactBytes) {
  make();
  const std::string c = connect();
  feed(0, c.substr(0, 5));
  EXPECT_EQ(sent[0], "");
  feed(0, c.substr(5));
  EXPECT_EQ(sent[0], bytes({0x20, 0x02, 0x00, 0x00}));
  sent[0].clear();
  feed(0, subscribe(0x0001, {"shellies/#"}));
  EXPECT_EQ(sent[0], bytes({0x90, 0x03, 0x00, 0x01, 0x00}));
  sent[0].clear();
  feed(0, subscribe(0x0102, {"a", "b"}));
  EXPECT_EQ(sent[0], bytes({0x90, 0x04, 0x01, 0x02, 0x00, 0x00}));
  sent[0].clear();
  feed(0, bytes({0xC0, 0x00, 0xE0, 0x00, 0xA2, 0x03, 0x00, 0x01, 0x00}));
  EXPECT_EQ(sent[0], bytes({0xD0, 0x00}));
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(broker->activeCount(), 4);
}

TEST_F(BrokerFixture, PublicationsOfEveryQosAndLengthBecomeEvents) {
  make();
  feed(0, publish("shellies/d0/relay/0", "on", 1, 0xABCD));
  EXPECT_EQ(sent[0], bytes({0x40, 0x02, 0xAB, 0xCD}));
  feed(0, publish("shellies/d0/relay/1", "on", 2, 5));  // not taken
  feed(1, publish("shellies/d1/relay/0", "off", 0, 0, true));
  // A status object longer than 127 bytes needs two length bytes.
  std::string status =
      "{\"motion\":true,\"lux\":42,\"tmp\":{\"value\":21.5,\"units\":\"C\",\"is_valid\":true},\"bat\":77";
  status += ",\"pad\":\"" + std::string(300 - status.size() - 10, 'p') + "\"}";
  feed(2, publish("shellies/shellymotion-9/status", status));
  EXPECT_EQ(events, (std::vector<std::string>{"d0 relay/0/", "d1 relay/0/", "shellymotion-9 motion",
                                              "shellymotion-9 lux", "shellymotion-9 bat"}));
  EXPECT_TRUE(dropped.empty());
}

TEST_F(BrokerFixture, InterleavedBlocksOfTwoConnectionsKeepTheirOwnFrames) {
  make();
  const std::string a = publish("shellies/dev-a/relay/0", "on");
  const std::string b = publish("shellies/dev-b/relay/0", "off");
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); i += 3) {
    if (i < a.size()) feed(0, a.substr(i, 3));
    if (i < b.size()) feed(1, b.substr(i, 3));
  }
  EXPECT_EQ(events, (std::vector<std::string>{"dev-a relay/0/", "dev-b relay/0/"}));
}

TEST_F(BrokerFixture, GarbageOrAHugeLengthDropsOnlyThatConnection) {
  BrokerOptions o;
  o.maxPacket = 1024;
  make(o);
  feed(0, bytes({0x00, 0x12, 0x34}));
  feed(1, bytes({0x30, 0xFF, 0xFF, 0xFF, 0x7F}));
  feed(2, publish("shellies/d2/relay/0", std::string(2000, 'x')));
  feed(3, packet(0x82, u16(1)));  // SUBSCRIBE without a filter
  EXPECT_EQ(dropped, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], "Verbindung getrennt (Paket zu gross), IP 127.0.0.3");
  // What a dropped connection still sends is ignored until it reconnects.
  feed(0, publish("shellies/d0/relay/0", "on"));
  EXPECT_TRUE(events.empty());
  broker->onDisconnect(0);
  broker->onConnect(0, "127.0.0.2");
  feed(0, publish("shellies/d0/relay/0", "on"));
  EXPECT_EQ(events, (std::vector<std::string>{"d0 relay/0/"}));
}

TEST_F(BrokerFixture, CredentialsAndTheDeviceListWhenSet) {
  BrokerOptions o;
  o.user = "house";
  o.password = "pw";
  o.devices = {"allowed-1"};
  make(o);
  const std::string user = "house", good = "pw", bad = "px";
  feed(0, connect("c0", &user, &bad));
  EXPECT_EQ(sent[0], bytes({0x20, 0x02, 0x00, 0x04}));
  feed(1, publish("shellies/allowed-1/relay/0", "on"));  // no CONNECT first
  feed(2, connect("c2"));
  EXPECT_EQ(sent[2], bytes({0x20, 0x02, 0x00, 0x04}));
  EXPECT_EQ(dropped, (std::vector<int>{0, 1, 2}));
  feed(3, connect("c3", &user, &good) + publish("shellies/allowed-1/relay/0", "on") +
              publish("shellies/other-2/relay/0", "on"));
  EXPECT_EQ(sent[3], bytes({0x20, 0x02, 0x00, 0x00}));
  EXPECT_EQ(events, (std::vector<std::string>{"allowed-1 relay/0/"}));
}

}  // namespace
}  // namespace links::shelly

/*
 * Runs ShellyBroker without sockets or real time. The fixture's callbacks record sent bytes,
 * dropped slots, events and log lines, and the broker reads its clock from the member now, which a
 * test moves by hand. A test calls make() first, since there is no broker before that, and then
 * feeds blocks to a slot as the server would. The records only grow, so tests clear them before
 * comparing a later step.
 */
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
    // Overrides whatever the caller set, to match the four connections opened below. Slot n has
    // the address 127.0.0.(n + 2), which is how the log lines are matched to slots. Calling make()
    // again replaces the broker but leaves the records as they are.
    options.slots = 4;
    broker = std::make_unique<ShellyBroker>(
        options,
        [this](int slot, const std::string& b) {
          // Appending keeps several answers to one block together and in order.
          sent[slot] += b;
          return true;
        },
        [this](int slot) { dropped.push_back(slot); },
        [this](ShellyEvent e) { events.push_back(e.event.address + " " + e.event.key); },
        [this](const std::string& line) { log.push_back(line); }, [this] { return now; });
    for (int i = 0; i < 4; ++i) broker->onConnect(i, "127.0.0." + std::to_string(i + 2));
  }
  // Each slot's CONNECT, its CONNACK taken off what was sent.
  void connectAll() {
    for (int i = 0; i < 4; ++i) {
      feed(i, connect("c" + std::to_string(i)));
      // A fatal failure here leaves only this helper; the calling test goes on.
      ASSERT_EQ(sent[i], bytes({0x20, 0x02, 0x00, 0x00}));
      sent[i].clear();
    }
  }
  void feed(int slot, const std::string& bytes) {
    broker->onData(slot, bytes.data(), static_cast<int>(bytes.size()));
  }

  std::unique_ptr<ShellyBroker> broker;
  std::map<int, std::string> sent;
  std::vector<int> dropped;
  // An event is kept as address and key without its value, such as "d0 relay/0/", so "on" and
  // "off" look alike here.
  std::vector<std::string> events, log;
  // Not zero, so that a deadline counted from zero instead of from the connect would show up.
  std::int64_t now = 1000;
};

TEST_F(BrokerFixture, AnswersConnectSubscribeAndPingWithTheirExactBytes) {
  make();
  const std::string c = connect();
  // Five bytes are less than the whole CONNECT, so nothing may be answered yet.
  feed(0, c.substr(0, 5));
  EXPECT_EQ(sent[0], "");
  feed(0, c.substr(5));
  EXPECT_EQ(sent[0], bytes({0x20, 0x02, 0x00, 0x00}));
  sent[0].clear();
  feed(0, subscribe(0x0001, {"shellies/#"}));
  EXPECT_EQ(sent[0], bytes({0x90, 0x03, 0x00, 0x01, 0x00}));
  sent[0].clear();
  feed(0, subscribe(0x0102, {"a", "b"}));
  // One return code per filter: the length is 2 + 2 here and 2 + 1 above.
  EXPECT_EQ(sent[0], bytes({0x90, 0x04, 0x01, 0x02, 0x00, 0x00}));
  sent[0].clear();
  feed(0, bytes({0xC0, 0x00, 0x40, 0x02, 0x00, 0x01}));  // a PUBACK is skipped
  EXPECT_EQ(sent[0], bytes({0xD0, 0x00}));
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(broker->activeCount(), 4);
}

TEST_F(BrokerFixture, PublicationsOfEveryQosAndLengthBecomeEvents) {
  make();
  connectAll();
  feed(0, publish("shellies/d0/relay/0", "on", 1, 0xABCD));
  // The PUBACK returns the publication's identifier, high byte first.
  EXPECT_EQ(sent[0], bytes({0x40, 0x02, 0xAB, 0xCD}));
  feed(1, publish("shellies/d1/relay/0", "off", 0, 0, true));
  // A status object longer than 127 bytes needs two length bytes.
  std::string status =
      "{\"motion\":true,\"lux\":42,\"tmp\":{\"value\":21.5,\"units\":\"C\",\"is_valid\":true},\"bat\":77";
  // Brings the object to exactly 300 bytes: 8 for the opening of "pad", 290 less the present size
  // in filler, and 2 for the end. That also exceeds the bound for other message texts, from which
  // status objects are exempt.
  status += ",\"pad\":\"" + std::string(300 - status.size() - 10, 'p') + "\"}";
  feed(2, publish("shellies/shellymotion-9/status", status));
  EXPECT_EQ(events, (std::vector<std::string>{"d0 relay/0/", "d1 relay/0/", "shellymotion-9 motion",
                                              "shellymotion-9 lux", "shellymotion-9 bat"}));
  EXPECT_TRUE(dropped.empty());
}

TEST_F(BrokerFixture, InterleavedBlocksOfTwoConnectionsKeepTheirOwnFrames) {
  make();
  connectAll();
  const std::string a = publish("shellies/dev-a/relay/0", "on");
  const std::string b = publish("shellies/dev-b/relay/0", "off");
  // Three bytes at a time, in turn, so both connections have an unfinished packet at once. The
  // loop runs to the longer of the two, as "off" has one byte more than "on".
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
  // Type 0 is invalid. Slots 1 and 2 announce 268435455 and more than 2000 bytes against a limit
  // of 1024. Slot 3 gets through its CONNECT and is dropped for the body of its SUBSCRIBE.
  feed(0, bytes({0x00, 0x12, 0x34}));
  feed(1, bytes({0x30, 0xFF, 0xFF, 0xFF, 0x7F}));
  feed(2, publish("shellies/d2/relay/0", std::string(2000, 'x')));
  feed(3, connect() + packet(0x82, u16(1)));  // SUBSCRIBE without a filter
  EXPECT_EQ(dropped, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], "Verbindung getrennt (Paket zu gross), IP 127.0.0.3");
  EXPECT_EQ(log[3], "Verbindung getrennt (fehlerhaftes Paket), IP 127.0.0.5");
  // What a dropped connection still sends is ignored until it reconnects.
  feed(0, connect() + publish("shellies/d0/relay/0", "on"));
  EXPECT_TRUE(events.empty());
  // A slot is used again only after this pair of calls; the new connection must not inherit the
  // dropped state of the old one.
  broker->onDisconnect(0);
  broker->onConnect(0, "127.0.0.2");
  feed(0, connect() + publish("shellies/d0/relay/0", "on"));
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
  // Return code 4 is MQTT's "bad user name or password". It is sent before the connection is
  // dropped, and a CONNECT without credentials gets the same answer.
  EXPECT_EQ(sent[0], bytes({0x20, 0x02, 0x00, 0x04}));
  feed(1, publish("shellies/allowed-1/relay/0", "on"));  // no CONNECT first
  feed(2, connect("c2"));
  EXPECT_EQ(sent[2], bytes({0x20, 0x02, 0x00, 0x04}));
  EXPECT_EQ(dropped, (std::vector<int>{0, 1, 2}));
  // Both publications arrive in one block after the CONNECT; the one from the device that is not
  // listed produces no event.
  feed(3, connect("c3", &user, &good) + publish("shellies/allowed-1/relay/0", "on") +
              publish("shellies/other-2/relay/0", "on"));
  EXPECT_EQ(sent[3], bytes({0x20, 0x02, 0x00, 0x00}));
  EXPECT_EQ(events, (std::vector<std::string>{"allowed-1 relay/0/"}));
}

TEST_F(BrokerFixture, QosTwoIsDeliveredOnceAndItsHandshakeAnswered) {
  make();
  connectAll();
  const std::string first = publish("shellies/d0/relay/0", "off", 2, 0x0107);
  feed(0, first);
  // 0x50 is PUBREC, the first answer of the QoS 2 handshake. The event is delivered at this point,
  // not at the PUBREL.
  EXPECT_EQ(sent[0], bytes({0x50, 0x02, 0x01, 0x07}));
  // The client sends it again (DUP) before it saw the PUBREC: acknowledged,
  // not delivered twice.
  std::string again = first;
  again[0] = static_cast<char>(again[0] | 0x08);
  feed(0, again);
  EXPECT_EQ(events, std::vector<std::string>{"d0 relay/0/"});
  sent[0].clear();
  // 0x62 is PUBREL with its required flags 2; the answer 0x70 is PUBCOMP with the same identifier.
  feed(0, bytes({0x62, 0x02, 0x01, 0x07}));
  EXPECT_EQ(sent[0], bytes({0x70, 0x02, 0x01, 0x07}));
  // A PUBREL for an identifier never seen is completed as well.
  sent[0].clear();
  feed(0, bytes({0x62, 0x02, 0x00, 0x09}));
  EXPECT_EQ(sent[0], bytes({0x70, 0x02, 0x00, 0x09}));
  // Once released, the identifier carries a new message.
  feed(0, publish("shellies/d0/relay/0", "on", 2, 0x0107));
  // Two equal entries, because the differing payloads are not recorded.
  EXPECT_EQ(events, (std::vector<std::string>{"d0 relay/0/", "d0 relay/0/"}));
  // Each connection has its own identifiers.
  feed(1, publish("shellies/d1/relay/0", "on", 2, 0x0107));
  // The same identifier 0x0107 on another connection is a new message, which makes the third
  // event.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_TRUE(dropped.empty());
}

TEST_F(BrokerFixture, UnsubscribeIsAnsweredWithItsIdentifier) {
  make();
  connectAll();
  // UNSUBSCRIBE carries filters without a QoS byte, so str() alone is enough. The answer holds
  // just the identifier, however many filters were sent.
  feed(0, packet(0xA2, u16(0x0203) + str("shellies/#") + str("other")));
  EXPECT_EQ(sent[0], bytes({0xB0, 0x02, 0x02, 0x03}));
  feed(1, packet(0xA2, u16(4)));  // no filter
  EXPECT_EQ(dropped, std::vector<int>{1});
}

TEST_F(BrokerFixture, OnlyMqtt311And31AreServed) {
  struct Case {
    std::string protocol;
    int level;
    bool served;
  };
  // Name and level must match as a pair: "MQTT" goes with 4, "MQIsdp" with 3. The comparison is
  // case-sensitive, as "mqtt" shows.
  const std::vector<Case> cases = {{"MQTT", 4, true},  {"MQIsdp", 3, true}, {"MQTT", 5, false},
                                   {"MQTT", 3, false}, {"MQTX", 4, false},  {"HTTP", 4, false},
                                   {"mqtt", 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protocol + " " + std::to_string(c.level));
    // The records belong to the fixture and outlive the broker of the previous case, so they are
    // emptied for each one.
    sent.clear();
    dropped.clear();
    events.clear();
    log.clear();
    make();
    // An MQTT 5 CONNECT carries properties after its keep-alive; the
    // PUBLISH behind it is never read.
    std::string body = str(c.protocol) + std::string(1, static_cast<char>(c.level)) + "\x02" + u16(30);
    // The explicit size 6 is needed because the zero bytes would otherwise end the literal. The
    // first byte says that 5 bytes of properties follow.
    if (c.level == 5) body += std::string("\x05\x11\x00\x00\x00\x3c", 6);
    body += str("client");
    feed(0, packet(0x10, body) + publish("shellies/d0/relay/0", "on"));
    if (c.served) {
      EXPECT_EQ(sent[0], bytes({0x20, 0x02, 0x00, 0x00}));
      EXPECT_TRUE(dropped.empty());
      EXPECT_EQ(events, std::vector<std::string>{"d0 relay/0/"});
    } else if (c.protocol == "MQTT" || c.protocol == "MQIsdp") {
      // A known name with another level is answered with return code 1, unacceptable protocol
      // version, before the connection is closed.
      EXPECT_EQ(sent[0], bytes({0x20, 0x02, 0x00, 0x01}));
      EXPECT_EQ(dropped, std::vector<int>{0});
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(log, std::vector<std::string>{"Verbindung getrennt (MQTT-Version " + std::to_string(c.level) +
                                              " nicht unterstuetzt), IP 127.0.0.2"});
    } else {
      // Another protocol's name is no version question: closed unanswered.
      EXPECT_EQ(sent[0], "");
      EXPECT_EQ(dropped, std::vector<int>{0});
      EXPECT_TRUE(events.empty());
      EXPECT_EQ(log,
                std::vector<std::string>{"Verbindung getrennt (unbekannter Protokollname), IP 127.0.0.2"});
    }
  }
}

// After CONNECT: what a client sends last, and publications a broker must
// not take (a topic with wildcards, NUL, control bytes or broken UTF-8; a
// text payload with NUL or control bytes, which would vanish from the
// message text and join its neighbours).
TEST_F(BrokerFixture, DisconnectAndPublicationsThatBreakTheRulesCloseTheConnection) {
  struct Case {
    std::string name;
    std::string bytes;
    std::string refusal;  // empty: taken; "-": closed without a line
    std::vector<std::string> events;
  };
  using namespace std::string_literals;
  // A valid publication; behind a DISCONNECT or a refused packet it must not produce an event.
  const std::string on = publish("shellies/d0/relay/0", "on");
  // The suffix s keeps zero bytes inside a literal. C0 AF is an overlong "/", ED A0 80 a
  // surrogate, F4 90 80 80 lies just above U+10FFFF and C2 85 is U+0085. The umlaut literal is
  // split because "\xBC" would otherwise take the "c" of "che" as a further hex digit. Its two
  // bytes are valid UTF-8 and accepted, but the message text keeps printable ASCII only, so the
  // device id comes out as "kche".
  const std::vector<Case> cases = {
      {"disconnect", bytes({0xE0, 0x00}) + on, "-", {}},
      {"disconnect after a publication", on + bytes({0xE0, 0x00}) + on, "-", {"d0 relay/0/"}},
      {"plus", publish("shellies/d0/relay/+", "on"), "ungueltiger Topic", {}},
      {"hash", publish("shellies/d0/#", "on"), "ungueltiger Topic", {}},
      {"nul in the id", publish("shellies/shelly1-AB12CD\0/relay/0"s, "on"), "ungueltiger Topic", {}},
      {"control byte", publish("shellies/shelly1-AB12CD\x01/relay/0", "on"), "ungueltiger Topic", {}},
      {"delete byte", publish("shellies/d0\x7F/relay/0", "on"), "ungueltiger Topic", {}},
      {"lone continuation", publish("shellies/d0\x80/relay/0", "on"), "ungueltiger Topic", {}},
      {"cut sequence", publish("shellies/d0\xC3", "on"), "ungueltiger Topic", {}},
      {"overlong slash", publish("shellies/d0\xC0\xAFrelay/0", "on"), "ungueltiger Topic", {}},
      {"surrogate", publish("shellies/d0\xED\xA0\x80/relay/0", "on"), "ungueltiger Topic", {}},
      {"beyond U+10FFFF", publish("shellies/d0\xF4\x90\x80\x80/relay/0", "on"), "ungueltiger Topic", {}},
      {"C1 control", publish("shellies/d0\xC2\x85/relay/0", "on"), "ungueltiger Topic", {}},
      {"empty topic", publish("", "on"), "ungueltiger Topic", {}},
      {"nul in the payload", publish("shellies/d0/relay/0", "on\0off"s), "ungueltige Nutzdaten", {}},
      {"bell in the payload", publish("shellies/d0/relay/0", "o\an"), "ungueltige Nutzdaten", {}},
      {"refused at QoS 1", publish("shellies/d0/relay/+", "on", 1, 7), "ungueltiger Topic", {}},
      {"umlaut and JSON blanks",
       publish("shellies/k\xC3\xBC"
               "che/status",
               "{\"lux\": 5,\r\n\t\"bat\":9}"),
       "",
       {"kche lux", "kche bat"}},
      {"four-byte character", publish("shellies/dev\xF0\x9F\x92\xA1/relay/0", "on"), "", {"dev relay/0/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    dropped.clear();
    events.clear();
    log.clear();
    make();
    feed(0, connect());
    // Removes the CONNACK, so that an empty record below means the publication got no answer.
    sent[0].clear();
    feed(0, c.bytes);
    EXPECT_EQ(events, c.events);
    if (c.refusal.empty()) {
      EXPECT_TRUE(dropped.empty());
      EXPECT_TRUE(log.empty());
      continue;
    }
    EXPECT_EQ(dropped, std::vector<int>{0});
    EXPECT_EQ(sent[0], "");  // not even a PUBACK
    // DISCONNECT is the client's orderly end and leaves no log line, while a refusal names its
    // reason.
    if (c.refusal == "-")
      EXPECT_TRUE(log.empty());
    else
      EXPECT_EQ(log, std::vector<std::string>{"Verbindung getrennt (" + c.refusal + "), IP 127.0.0.2"});
    // Whatever comes after is not read.
    feed(0, on);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(BrokerFixture, NothingIsTakenBeforeConnectAndASecondConnectCloses) {
  make();
  // Slots 0 to 2 start with a PUBLISH, a PINGREQ and a SUBSCRIBE, each of which would be answered
  // after a CONNECT. Slot 3 sends two CONNECTs in one block.
  feed(0, publish("shellies/d0/relay/0", "on", 1, 3));
  feed(1, bytes({0xC0, 0x00}));
  feed(2, subscribe(1, {"shellies/#"}));
  feed(3, connect() + connect());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(sent[0] + sent[1] + sent[2], "");
  // One CONNACK only: the second CONNECT closes the connection unanswered.
  EXPECT_EQ(sent[3], bytes({0x20, 0x02, 0x00, 0x00}));
  EXPECT_EQ(dropped, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(log[0], "Verbindung getrennt (kein CONNECT), IP 127.0.0.2");
  EXPECT_EQ(log[3], "Verbindung getrennt (zweites CONNECT), IP 127.0.0.5");
}

TEST_F(BrokerFixture, ConnectionsThatOutstayTheirTimeAreClosed) {
  BrokerOptions o;
  o.packetTimeoutMs = 10000;
  make(o);
  // Slot 0: keep-alive 2 s, kept alive by pings, then silent.
  feed(0, connectAs("MQTT", 4, 2));
  // Slot 1: no keep-alive, then half a packet.
  feed(1, connectAs("MQTT", 4, 0));
  // Slot 2: never sends its CONNECT. Slot 3: no keep-alive, silent.
  feed(3, connectAs("MQTT", 4, 0));
  // onTick() returns the milliseconds to the nearest deadline. Slot 0 is first with one and a half
  // times its 2 s; slot 2 has 10000 for its CONNECT.
  EXPECT_EQ(broker->onTick(), 3000);
  now += 2900;
  // At 3900 the ping moves slot 0's deadline to 6900, so the next onTick() gives 3000 again. Slot
  // 1's unfinished packet starts now and is due at 13900.
  feed(0, bytes({0xC0, 0x00}));
  feed(1, publish("shellies/d1/relay/0", "on").substr(0, 6));
  EXPECT_EQ(broker->onTick(), 3000);
  now += 2999;
  // At 6899 one millisecond is left and nothing may be closed yet; the deadline itself, 6900,
  // closes slot 0.
  EXPECT_EQ(broker->onTick(), 1);
  EXPECT_TRUE(dropped.empty());
  now += 1;
  EXPECT_EQ(broker->onTick(), 11000 - 6900);  // slot 2's CONNECT is due next
  EXPECT_EQ(dropped, std::vector<int>{0});
  // Slot 2 connected at 1000 and had 10000 for its CONNECT, so it is closed at 11000.
  now = 1000 + 10000;
  broker->onTick();
  EXPECT_EQ(dropped, (std::vector<int>{0, 2}));
  now = 1000 + 2900 + 10000;
  // At 13900 slot 1's packet is overdue. Only slot 3 remains, with no keep-alive and no packet
  // under way, so there is no deadline and the result is -1.
  EXPECT_EQ(broker->onTick(), -1);
  EXPECT_EQ(dropped, (std::vector<int>{0, 2, 1}));
  EXPECT_EQ(log, (std::vector<std::string>{"Verbindung getrennt (Keep-Alive abgelaufen), IP 127.0.0.2",
                                           "Verbindung getrennt (kein CONNECT), IP 127.0.0.4",
                                           "Verbindung getrennt (Paket unvollstaendig), IP 127.0.0.3"}));
  // A reconnected slot starts afresh.
  broker->onDisconnect(0);
  broker->onConnect(0, "127.0.0.2");
  // The full time for a CONNECT counts from the new connection, not from the one before.
  EXPECT_EQ(broker->onTick(), 10000);
}

}  // namespace
}  // namespace links::shelly

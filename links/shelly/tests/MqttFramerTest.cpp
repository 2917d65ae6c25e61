/*
 * Checks MqttFramer and the packet readers against bytes built with the helpers of
 * MqttTestPackets.h. Framing is tested for length, type, flags and lasting errors; the reader test
 * then passes framed packets on to the readers and hands them cut bodies directly.
 */
#include <gtest/gtest.h>

#include "links/shelly/MqttFramer.h"
#include "links/shelly/MqttPackets.h"
#include "links/shelly/tests/MqttTestPackets.h"

namespace links::shelly {
namespace {

using namespace shellytest;
using Status = MqttFramer::Status;

TEST(MqttFramerTest, RemainingLengthInEveryWidthFramesTheWholeBody) {
  // The sizes lie around the points where the length field grows: 127 needs one byte, 128 and
  // 16383 two, 16384 three.
  for (std::size_t n : {0u, 1u, 127u, 128u, 300u, 16383u, 16384u, 70000u}) {
    SCOPED_TRACE(n);
    const std::string body(n, 'x');
    // The PINGREQ behind the body shows that the frame ends exactly where it should; a length off
    // by one would spoil its type.
    const std::string bytes = packet(0x30, body) + packet(0xC0, "");
    MqttFramer framer(1 << 20);
    std::vector<MqttPacket> out;
    // Byte by byte, as the slowest connection delivers it.
    for (char c : bytes) ASSERT_EQ(framer.feed(&c, 1, out), Status::Ok);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].type, kPublish);
    EXPECT_EQ(out[0].body.size(), n);
    EXPECT_EQ(out[1].type, kPingreq);
  }
}

TEST(MqttFramerTest, TypeComesFromTheHighNibbleWhateverTheFlags) {
  MqttFramer framer;
  std::vector<MqttPacket> out;
  // 0x3B is type 3 with flags 8 + 2 + 1: DUP, QoS 1 and RETAIN. QoS 1 is why an identifier follows
  // the topic.
  const std::string in = packet(0x3B, str("t") + u16(9) + "p") + packet(0x82, u16(1)) + bytes({0xE0, 0x00});
  ASSERT_EQ(framer.feed(in.data(), in.size(), out), Status::Ok);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].type, kPublish);
  EXPECT_EQ(out[0].flags, 0x0B);
  EXPECT_EQ(out[1].type, kSubscribe);
  EXPECT_EQ(out[2].type, kDisconnect);
}

TEST(MqttFramerTest, GarbageAndOversizedPacketsBreakTheFramer) {
  // Types 0 and 15 are reserved, 'G' is 0x47 (a PUBACK with wrong flags), SUBSCRIBE needs flags 2
  // and PINGREQ 0. A length may take four bytes at most; FF FF FF 7F is the largest, 268435455, so
  // it is well formed but above the limit of 1024.
  struct Case {
    std::string bytes;
    Status status;
  } cases[] = {
      {bytes({0x00, 0x00}), Status::Malformed},
      {bytes({0xF0, 0x00}), Status::Malformed},
      {"GET / HTTP/1.1\r\n", Status::Malformed},
      {bytes({0x80, 0x00}), Status::Malformed},
      {bytes({0xC1, 0x00}), Status::Malformed},
      {bytes({0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}), Status::Malformed},
      {bytes({0x30, 0xFF, 0xFF, 0xFF, 0x7F}), Status::TooLarge},
      {packet(0x30, std::string(1025, 'x')), Status::TooLarge},
  };
  for (const Case& c : cases) {
    MqttFramer framer(1024);
    std::vector<MqttPacket> out;
    EXPECT_EQ(framer.feed(c.bytes.data(), c.bytes.size(), out), c.status);
    EXPECT_TRUE(out.empty());
    // It stays broken until reset.
    const std::string ping = bytes({0xC0, 0x00});
    EXPECT_EQ(framer.feed(ping.data(), ping.size(), out), c.status);
    framer.reset();
    EXPECT_EQ(framer.feed(ping.data(), ping.size(), out), Status::Ok);
    EXPECT_EQ(out.size(), 1u);
  }
}

TEST(MqttPacketsTest, ReadersTakeTheFieldsAndRefuseShortBodies) {
  MqttFramer framer;
  std::vector<MqttPacket> out;
  const std::string user = "dev", pass = "s3cret";
  const std::string in = connect("id-1", &user, &pass) + publish("a/b", "on", 1, 0x1234) +
                         subscribe(7, {"shellies/#", "x/+", "y"});
  ASSERT_EQ(framer.feed(in.data(), in.size(), out), MqttFramer::Status::Ok);
  ASSERT_EQ(out.size(), 3u);
  auto c = readConnect(out[0]);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->clientId, "id-1");
  EXPECT_EQ(c->user, "dev");
  EXPECT_EQ(c->password, "s3cret");
  auto p = readPublish(out[1]);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->topic, "a/b");
  EXPECT_EQ(p->payload, "on");
  EXPECT_EQ(p->qos, 1);
  EXPECT_EQ(p->packetId, 0x1234);
  auto s = readSubscribe(out[2]);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->filters, 3);
  // The length 5 is two identifier bytes plus one return code for each of the three filters.
  EXPECT_EQ(subackBytes(7, 3), bytes({0x90, 0x05, 0x00, 0x07, 0x00, 0x00, 0x00}));

  // The length announces 10 bytes of topic, but only 3 follow.
  MqttPacket shortTopic{kPublish, 0, u16(10) + "abc"};
  EXPECT_FALSE(readPublish(shortTopic));
  // Flags 0x06 set both QoS bits, which makes the forbidden QoS 3.
  MqttPacket qos3{kPublish, 0x06, str("t")};
  EXPECT_FALSE(readPublish(qos3));
  MqttPacket noFilter{kSubscribe, 2, u16(1)};
  EXPECT_FALSE(readSubscribe(noFilter));
  // The filter is complete, but the requested QoS byte behind it is missing.
  MqttPacket cutFilter{kSubscribe, 2, u16(1) + str("abc")};
  EXPECT_FALSE(readSubscribe(cutFilter));
  // Ends after the protocol level, before flags and keep-alive.
  MqttPacket cutConnect{kConnect, 0, str("MQTT") + "\x04"};
  EXPECT_FALSE(readConnect(cutConnect));
}

}  // namespace
}  // namespace links::shelly

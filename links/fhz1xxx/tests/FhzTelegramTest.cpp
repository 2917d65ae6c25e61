/*
 * Checks the telegram code without a port or a real clock: the telegrams built for sending, the
 * receive buffer, the parser, the FHT send queue and the unit answers at the front of a block.
 * Telegrams are written as hex text, which bytes() and hex() convert in both directions. Times are
 * plain millisecond arguments, so a window of seconds is tested without waiting. The parser and
 * the queue keep state between calls, so the order of calls within a test is part of what it
 * checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "links/fhz1xxx/FhtQueue.h"
#include "links/fhz1xxx/FhzTelegram.h"
#include "links/fhz1xxx/TelegramParser.h"

namespace links::fhz {
namespace {

std::string hex(const Bytes& b) {
  std::string s;
  char two[4];
  for (auto c : b) {
    std::snprintf(two, sizeof two, "%02x", c);
    s += two;
  }
  return s;
}

// Reads two digits at a time; a single digit left at the end is ignored, and text that is not hex
// makes std::stoi throw.
Bytes bytes(const std::string& hexText) {
  Bytes b;
  for (std::size_t i = 0; i + 1 < hexText.size(); i += 2)
    b.push_back(std::stoi(hexText.substr(i, 2), nullptr, 16));
  return b;
}

// The second byte counts the bytes after it, and the fourth is the sum of those that follow it. In
// the first telegram 02+01+01+12+34+01+11 gives 5c in hex; the extra 01 of the next one raises the
// length to 0a and the sum to 5d.
TEST(FhzTelegramTest, TelegramsTheProgramSends) {
  EXPECT_EQ(hex(fs20Telegram(0x123401, 0x11, std::nullopt)),
            "8109045c0201011234"
            "0111");
  EXPECT_EQ(hex(fs20Telegram(0x123401, 0x11, 0x01)),
            "810a045d0201011234"
            "011101");
  EXPECT_EQ(hex(fhtTelegram(0x1234, {0x41, 0x2B})),
            "81090438020183123441"
            "2b");
  EXPECT_EQ(hex(unitCommandTelegram(0x96)), "81060462c9019602");
  EXPECT_EQ(hex(unitCommandTelegram(0x85)), "8105044fc90185");
  EXPECT_EQ(hex(registerReadTelegram(4, 4)), "810804a7c90184510404");
  EXPECT_EQ(hex(statusPollTelegram()), "8106c92c02011f0a");
  // The date and time go out as plain binary numbers: 1a 0c 12 00 33 is year 26, month 12, day 18,
  // 00:51.
  EXPECT_EQ(hex(timeTelegram(2026, 12, 18, 0, 51)),
            "810ac9"
            "cf"
            "0201611a0c120033");
  // The key byte depends on the firmware.
  EXPECT_EQ(hex(fhtCodeWriteTelegram({0x5A}, 121, 0x12345678)).substr(14, 2), "22");
  // Position 14 of the hex text is the eighth byte of the telegram. These two calls pin the step
  // between 120 and 121.
  EXPECT_EQ(hex(fhtCodeWriteTelegram({0x5A}, 120, 0x12345678)).substr(14, 2), "0f");
}

TEST(FhzTelegramTest, BufferTakesBodiesAndSkipsWhatCannotBeOne) {
  TelegramBuffer b;
  const Bytes in = bytes(
      "0000810304"
      "0102"
      "8121"
      "ff"
      "810504aa");
  b.append(in.data(), in.size());
  // The two zeros before the start byte 81 are skipped; 03 then announces a body of three bytes.
  EXPECT_EQ(hex(*b.take(false)), "040102");
  EXPECT_FALSE(b.take(false));  // a length above 32 loses start and length
  EXPECT_FALSE(b.take(false));  // "ff" before the next start is skipped, the body waits
  EXPECT_FALSE(b.empty());
  const Bytes rest = bytes("01c90101");
  b.append(rest.data(), rest.size());
  // Two of the five announced bytes were waiting; three of the four new ones complete the body and
  // the last 01 is left over.
  EXPECT_EQ(hex(*b.take(false)), "04aa01c901");
  const Bytes cut = bytes("8105049901");
  b.append(cut.data(), cut.size());
  // Three of five body bytes are there. Without the stale flag the buffer would go on waiting for
  // the rest.
  EXPECT_FALSE(b.take(true));  // stale: dropped
  EXPECT_FALSE(b.take(true));
  EXPECT_TRUE(b.empty());
}

// Turns events into text that compares easily. Roads other than Target all show as "E", so Engine
// and EngineAlways look the same here. "%g" drops trailing zeros, so 30.0 reads "30".
std::vector<std::string> shown(const FhzEvents& events) {
  std::vector<std::string> out;
  char value[64];
  for (const auto& e : events) {
    if (e.event.type == 'F')
      std::snprintf(value, sizeof value, "%g", e.event.realValue);
    else
      std::snprintf(value, sizeof value, "%d", e.event.intValue);
    out.push_back(std::string(e.road == Road::Target ? "T " : "E ") + e.event.address + " " + e.event.key +
                  " " + value);
  }
  return out;
}

// A kind 0x04 body with its checksum.
Bytes body04(const std::string& afterSum) {
  Bytes rest = bytes(afterSum);
  Bytes b(rest.size() + 2);
  b[0] = 0x04;
  // The sum covers what follows it, not the leading 04: for 0101a0011234010011 it is fb.
  b[1] = byteSum(rest.data(), rest.size());
  std::copy(rest.begin(), rest.end(), b.begin() + 2);
  return b;
}

// In the HMS case 15 52 43 the middle byte is shared: its 2 goes before 15 for 21.5, its 5 after
// 43 for 43.5. An 80 in the byte before these digits makes the temperature negative. Flag byte d2
// is 80+40+10+2: learning, battery and type 2. For FHTVPOS the byte before the value decides: 01
// gives 100 and 02 gives 0 with the same 80 behind them, while 03 and 0e give no event.
TEST(TelegramParserTest, ReceivedTelegramsGiveTheirEvents) {
  struct Case {
    Bytes body;
    std::vector<std::string> events;
  } cases[] = {
      {body04("0101a00112340100"
              "11"),
       {"T 123401 FS20 17", "E 123401 FS20 17"}},
      {body04("0101a00112340100"
              "18"),
       {"T 123401 FS20 0", "E 123401 FS20 0"}},
      {body04("0909a0015678"
              "0000"
              "06"
              "80"),
       {"E 5678 FHTVPOS 50"}},
      {body04("0909a0015678"
              "0000"
              "01"
              "80"),
       {"E 5678 FHTVPOS 100"}},
      {body04("0909a0015678"
              "0000"
              "02"
              "80"),
       {"E 5678 FHTVPOS 0"}},
      {body04("0909a0015678"
              "0000"
              "0e"
              "80"),
       {}},
      {body04("0909a0015678"
              "0000"
              "03"
              "80"),
       {}},
      {body04("0909a0015678"
              "3e00"
              "00"
              "02"),
       {"E 5678 FHTMODE 2"}},
      {body04("0909a1015678"
              "3e00"
              "00"
              "02"),
       {}},
      // HMS: flag byte 3 (bit 7 learning, bit 6 battery, type + 16 below).
      {body04("0210"
              "a001"
              "1234"
              "0000"
              "00"
              "15"
              "52"
              "43"),
       {"E 1234 TEMPERATURE 21.5", "E 1234 HUMIDITYF 43.5"}},
      {body04("02d2"
              "a001"
              "1234"
              "0000"
              "01"),
       {"T 1234 INSTHMS 2", "E 1234 LOWBAT 1", "E 1234 STATE 1"}},
      {body04("0511"
              "a001"
              "1234"
              "0000"
              "80"
              "15"
              "02"),
       {"E 1234 TEMPERATURE -21.5"}},
      // Weather: byte 6 holds kind, sign and number.
      {body04("4000a001"
              "13"
              "15"
              "52"
              "43"),
       {"E WS11 TEMPERATURE -55.1", "E WS11 HUMIDITYF 34.2"}},
      {body04("4000a001"
              "76"
              "15"
              "52"
              "43"
              "21"
              "a1"
              "05"),
       {"E WS70 TEMPERATURE 55.1", "E WS70 HUMIDITY 42", "E WS70 RAINING 1", "E WS70 WIND_SPEED 112.3",
        "E WS70 RAIN_COUNTER 26"}},
      {bytes("04000101a00112340100"
             "11"),
       {}},  // checksum mismatch
      {bytes("0401"), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(hex(c.body));
    // A new parser for each case keeps the repeat filter and a waiting FHT half from reaching into
    // the next one.
    TelegramParser p;
    EXPECT_EQ(shown(p.parse(c.body, 0)), c.events);
  }
}

TEST(TelegramParserTest, RepeatsWithin500MsAndFhtPairsWithTheHighByteWorth256) {
  TelegramParser p;
  const Bytes fs = body04(
      "0101a00112340100"
      "11");
  EXPECT_EQ(p.parse(fs, 1000).size(), 2u);
  // 499 ms after the first telegram is still a repeat. The next try at 2000 lies more than 500 ms
  // after both earlier ones.
  EXPECT_EQ(p.parse(fs, 1499).size(), 0u);
  EXPECT_EQ(p.parse(fs, 2000).size(), 2u);
  EXPECT_TRUE(p.parse(body04("0909a0015678"
                             "4200"
                             "00"
                             "2c"),
                      3000)
                  .empty());
  // The low half 2c is 44 and gave no event by itself; with the high half 01 it makes (44 + 256) *
  // 0.1 = 30.
  EXPECT_EQ(shown(p.parse(body04("0909a0015678"
                                 "4300"
                                 "00"
                                 "01"),
                          3500)),
            std::vector<std::string>{"E 5678 TEMPERATURE 30"});
  BufferAnswer a;
  // Seven free is the smallest count above the limit of 6.
  p.parse(bytes("c90002018500"
                "07"),
          0, &a);
  EXPECT_TRUE(a.room);
  BufferAnswer b;
  p.parse(bytes("c9000201c4"), 0, &b);
  EXPECT_TRUE(b.full);
}

// The callbacks append to vectors declared after q, so they must not run before the fixture is
// fully built.
struct QueueFixture : ::testing::Test {
  FhtQueue q{[this](const std::string& a, const Bytes& p) { sent.push_back(a + " " + hex(p)); },
             [this](const std::string& i) { queried.push_back(i); }};
  std::vector<std::string> sent, queried;
};

TEST_F(QueueFixture, PairsWaitThreeSecondsOrLeaveWhenFull) {
  q.add("COM1:1234", {0x41, 0x2B}, 0);
  // Exactly 3000 ms is not enough; the pair leaves at 3001.
  q.turn(3000);
  EXPECT_TRUE(sent.empty());
  q.turn(3001);
  EXPECT_EQ(sent, std::vector<std::string>{"COM1:1234 412b"});
  sent.clear();
  q.add("COM1:1234", {0x3F, 0x12, 0x40, 0x34}, 10000);
  q.add("COM1:1234", {0x3E, 0x01}, 11000);
  // The wait counts from the latest add: 13000 is 3000 ms after the first pairs but only 2000
  // after the last, and all three leave together at 14001.
  q.turn(13000);
  EXPECT_TRUE(sent.empty());
  q.turn(14001);
  EXPECT_EQ(sent, std::vector<std::string>{"COM1:1234 3f1240343e01"});
  sent.clear();
  // The fourth pair fills the telegram at eight bytes, so it leaves inside add() without a turn.
  for (int i = 0; i < 4; ++i) q.add("COM1:1234", {0x41, static_cast<std::uint8_t>(40 + i)}, 20000);
  EXPECT_EQ(sent, std::vector<std::string>{"COM1:1234 41284129412a412b"});
  sent.clear();
  q.add("COM1:1234", {0x41, 0x2B}, 30000);
  q.add("COM1:5678", {0x41, 0x2C}, 30001);  // another device: the first queue leaves
  EXPECT_EQ(sent, std::vector<std::string>{"COM1:1234 412b"});
}

TEST_F(QueueFixture, AFullTargetKeepsABacklogUntilItHasRoom) {
  q.add("COM1:1234", {0x41, 0x2B}, 0);
  q.turn(3001);
  q.lastSentTargetFull(3002);
  sent.clear();
  q.add("COM1:1234", {0x41, 0x2C}, 4000);
  // The pair's own wait is over at 7001, but its target was reported full, so it is held back
  // instead of sent.
  q.turn(7001);
  EXPECT_TRUE(sent.empty());
  // 7002 is 4000 ms after the report at 3002. The question goes to the unit, "COM1", not to the
  // single device.
  q.turn(7002);
  EXPECT_EQ(queried, std::vector<std::string>{"COM1"});
  q.turn(9000);
  EXPECT_EQ(queried.size(), 1u);  // asked again only after 4 s
  // The held pair leaves at once, without another turn.
  q.queriedTargetHasRoom();
  EXPECT_EQ(sent, std::vector<std::string>{"COM1:1234 412c"});
}

}  // namespace
}  // namespace links::fhz

namespace links::fhz {
namespace {

TEST(FhzTelegramTest, UnitAnswersAtTheFrontOfABlockAreTakenWhole) {
  const Bytes block = bytes(
      "810dc90002011f647b000033000000"
      "810bc900020184040400000102"
      "8105"
      "04aa01");
  std::vector<int> kinds;
  // The body pointer starts after the start and length bytes, so body[4] is the 1f or 84 that
  // tells the answers apart.
  const std::size_t from = takeUnitAnswers(
      block.data(), block.size(), [&](const std::uint8_t* body, std::size_t) { kinds.push_back(body[4]); });
  EXPECT_EQ(kinds, (std::vector<int>{0x1F, 0x84}));
  EXPECT_EQ(hex(Bytes(block.begin() + static_cast<std::ptrdiff_t>(from), block.end())), "810504aa01");
  // A register answer cut short stays for the receive buffer.
  const Bytes cut = bytes("810bc900020184040400");
  // The length 0b announces eleven body bytes but eight follow, so nothing is consumed and the
  // callback must not run.
  EXPECT_EQ(takeUnitAnswers(cut.data(), cut.size(), [](const std::uint8_t*, std::size_t) { FAIL(); }), 0u);
}

}  // namespace
}  // namespace links::fhz

// Arguments, port names and the minute work on an injected clock.
#include <gtest/gtest.h>

#include "links/core/tests/MinuteTurns.h"
#include "links/core/tests/NetSupport.h"
#include "links/fhz1xxx/Fhz1xxxLink.h"
#include "platform/tests/FakeTimeSource.h"

namespace links::fhz {
namespace {

using platform::testing::utcOf;

// COM names count from one and ttyUSB devices from zero, so "COM1" becomes ttyUSB0, in either
// letter case. "COM0" and "COMX" have no such device and come back unchanged. A third argument has
// no effect on the engine address.
TEST(Fhz1xxxArgsTest, PortNamesEngineAddressAndTheLanRule) {
  EXPECT_EQ(platform::serialPortPath("COM1"), "/dev/ttyUSB0");
  EXPECT_EQ(platform::serialPortPath("com12"), "/dev/ttyUSB11");
  EXPECT_EQ(platform::serialPortPath("/dev/ttyS0"), "/dev/ttyS0");
  EXPECT_EQ(platform::serialPortPath("COMX"), "COMX");
  EXPECT_EQ(platform::serialPortPath("COM0"), "COM0");
  EXPECT_EQ(parseFhz1xxxArgs({"COM3"}).engineUrl, "xmlrpc://127.0.0.1:2110");
  EXPECT_EQ(parseFhz1xxxArgs({"COM3", "10.0.0.5:2110", "ignored"}).engineUrl, "xmlrpc://10.0.0.5:2110");
  EXPECT_TRUE(lanAddress("192.168.1.7:123401"));
  EXPECT_TRUE(lanAddress("*:123401"));
  EXPECT_FALSE(lanAddress("COM3:123401"));
  EXPECT_FALSE(lanAddress("/dev/ttyUSB0:123401"));
}

// The clock starts at 23:50:30 UTC with an offset of 3600 s, so it is already 00:50:30 on 18
// December locally. Port=0 takes a free port, which the tests read back with lanPort().
struct MinuteFixture : ::testing::Test {
  MinuteFixture()
      : time(utcOf(2026, 12, 17, 23, 50, 30), 3600),
        runtime(fhz1xxxProfile(), EventStyle::Fhz, LinkSettings::fromText("Port=0\nBind=127.0.0.1\n"), time),
        device(runtime, "") {}
  void minutes(int n) { linktest::minuteTurns(time, runtime, device, n); }
  platform::testing::FakeTimeSource time;
  LinkRuntime runtime;
  Fhz1xxxDevice device;
};

// The limit must be exceeded: after 15 minutes the program still runs, and one more ends it.
TEST_F(MinuteFixture, WithoutUnitsTheProgramEndsAfter15Minutes) {
  ASSERT_TRUE(device.start());
  runtime.turn(&device);
  minutes(15);
  EXPECT_FALSE(runtime.state().end);
  minutes(1);
  EXPECT_TRUE(runtime.state().end);
  device.stop();
}

TEST_F(MinuteFixture, LanUnitsGetTheLocalTimeEachMinute) {
  ASSERT_TRUE(device.start());
  runtime.turn(&device);
  linktest::Client lan(device.lanPort(), "127.0.0.2");
  EXPECT_EQ(lan.receive(16).size(), 16u);  // unit command 0x96 and the status poll
  // Answered, the unit is not polled again.
  ASSERT_TRUE(lan.send(std::string("\x81\x0d\xc9\x00\x02\x01\x1f\x64\x7b\x00\x00\x33\x00\x00\x00", 15)));
  // The answer arrives over a real socket, so this waits up to 50 times 10 ms of real time; the
  // injected clock stands still meanwhile.
  for (int i = 0; i < 50 && device.activeSlots() == 0; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  minutes(1);
  const std::string t = lan.receive(12);
  const Bytes want = timeTelegram(2026, 12, 18, 0, 51);
  EXPECT_EQ(t, std::string(want.begin(), want.end()));
  // Twenty more minutes pass the 15 minute limit, which must not apply while a unit is connected.
  minutes(20);
  EXPECT_FALSE(runtime.state().end);
  device.stop();
}

TEST_F(MinuteFixture, ASixthLanUnitIsRefusedAndItsSocketClosed) {
  ASSERT_TRUE(device.start());
  std::vector<std::unique_ptr<linktest::Client>> units;
  // Reading the 16 opening bytes before the next connect makes sure that each unit has its slot,
  // so the sixth is surely the one too many.
  for (int i = 0; i < 5; ++i) {
    units.push_back(std::make_unique<linktest::Client>(device.lanPort(), "127.0.0." + std::to_string(i + 2)));
    EXPECT_EQ(units.back()->receive(16).size(), 16u);
  }
  linktest::Client sixth(device.lanPort(), "127.0.0.9");
  EXPECT_TRUE(sixth.closedByPeer());
  EXPECT_EQ(device.activeSlots(), 5);
  device.stop();
}

}  // namespace
}  // namespace links::fhz

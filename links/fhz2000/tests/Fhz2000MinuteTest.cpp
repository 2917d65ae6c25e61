// The minute work on an injected clock: time telegrams to the units, the
// device server restarts and the end rule while no unit has come.
#include <gtest/gtest.h>

#include "links/core/tests/MinuteTurns.h"
#include "links/core/tests/NetSupport.h"
#include "links/fhz2000/Fhz2000Link.h"
#include "platform/tests/FakeTimeSource.h"

namespace links::fhz {
namespace {

using platform::testing::utcOf;

struct MinuteFixture : ::testing::Test {
  MinuteFixture()
      : time(utcOf(2026, 12, 17, 23, 50, 30), 3600),
        runtime(fhz2000Profile(), EventStyle::Fhz, LinkSettings::fromText("Port=0\nBind=127.0.0.1\n"), time),
        device(runtime, log) {}
  void minutes(int n) { linktest::minuteTurns(time, runtime, device, n); }

  platform::testing::FakeTimeSource time;
  LinkRuntime runtime;
  DebugLog log;
  Fhz2000Device device;
};

TEST_F(MinuteFixture, WithoutUnitsTheServerRestartsEverySecondMinuteAndTheProgramEndsAfter15) {
  ASSERT_TRUE(device.start());
  runtime.turn(&device);  // notes the start minute (local 00:50, across midnight below)
  minutes(15);
  EXPECT_EQ(device.restarts(), 7);
  EXPECT_FALSE(runtime.state().end);
  minutes(1);
  EXPECT_TRUE(runtime.state().end);
  EXPECT_EQ(device.restarts(), 7);
  // The restarted server still takes units.
  EXPECT_TRUE(linktest::waitForPort(device.devicePort(), std::chrono::milliseconds(500)));
  device.stop();
}

TEST_F(MinuteFixture, ASignedOnUnitGetsTheLocalTimeEachMinuteAndStopsTheEndRule) {
  ASSERT_TRUE(device.start());
  runtime.turn(&device);
  linktest::Client unit(device.devicePort(), "127.0.0.2");
  ASSERT_TRUE(unit.send("SiFHZ2000,LAN1\n"));
  ASSERT_EQ(unit.receive(3), std::string("ok\0", 3));
  minutes(1);
  // Local time 2026-12-18 00:51.
  EXPECT_EQ(unit.receive(13), std::string("ti1A0C120033\0", 13));
  minutes(20);
  EXPECT_FALSE(runtime.state().end);
  EXPECT_EQ(device.restarts(), 0);
  device.stop();
}

}  // namespace
}  // namespace links::fhz

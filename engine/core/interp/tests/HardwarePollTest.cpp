// The hardware poll: which devices and datapoints a pass asks for, its
// pause between devices, a second start, and a stop in the middle.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/interp/HardwarePoll.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp {
namespace {

using Clock = std::chrono::steady_clock;
using testing::House;

// Flattens the devices into one line per request, in the order they are asked. "direct" marks a
// read that names a status variable, and a device's state URL follows its reads.
std::vector<std::string> readsOf(const std::vector<PollDevice>& devices) {
  std::vector<std::string> out;
  for (const PollDevice& d : devices) {
    for (const PollRead& r : d.reads)
      out.push_back(r.address + " " + r.datapoint + (r.statusVariable >= 0 ? " direct" : ""));
    if (!d.stateUrl.empty()) out.push_back(d.stateUrl);
  }
  return out;
}

// Five devices that differ in their "HC=" word, device code and system. NICHT (1) and FS20 (system
// 2000) must not show up. HEIZ gets four more datapoints on channel 4 beside its own on channel 1,
// and IP is asked through a URL although its word is 0.
TEST(HardwarePoll, PassAsksTheMarkedDevicesForTheirDatapoints) {
  House house;
  house.state.config.centralAddress = "127.0.0.1";
  house.addDeviceObject("NICHT", 0, 1, "AAA0001:1", "STATE", 6000);
  house.addDeviceObject("HEIZ", 10016, 2, "HZ00001:1", "SET_TEMPERATURE", 6000);
  const std::int32_t blind = house.addDeviceObject("JAL", 1301, 3, "JA00001:1", "LEVEL", 6000);
  const std::int32_t slats = house.addVariable("JAL.SL", ValueRecord::realValue(0.0), blind);
  // Ties the slats variable to the blind; the LEVEL_SLATS read is the one expected as "direct".
  house.obj(blind).statusVars = {slats};
  const std::int32_t ip = house.addDeviceObject("IP", 0, 0, "192.168.1.5", "STATE", 10000);
  house.obj(ip).device->devId = 7000;
  house.addDeviceObject("FS20", 0, 2, "1234", "STATE", 2000);

  const auto devices = pollDevices(house.tables, house.state.config);
  EXPECT_EQ(readsOf(devices), (std::vector<std::string>{
                                  "HZ00001:1 SET_TEMPERATURE",
                                  "HZ00001:4 ACTUAL_TEMPERATURE",
                                  "HZ00001:4 VALVE_STATE",
                                  "HZ00001:4 CONTROL_MODE",
                                  "HZ00001:4 BATTERY_STATE",
                                  "JA00001:1 LEVEL",
                                  "JA00001:1 LEVEL_SLATS direct",
                                  "http://192.168.1.5/control.html?GET=state",
                              }));
  // The fixture does not set method, so this expects it to be filled in once pollDevices has run.
  EXPECT_EQ(house.obj(ip).device->method, "control.html");
  EXPECT_EQ(devices.front().reads.front().host, "127.0.0.1");
  // 2001 is the bus that addDeviceObject uses by default, and the host is the central address set
  // above.
  EXPECT_EQ(devices.front().reads.front().port, 2001);

  House empty;
  empty.addDeviceObject("NICHT", 0, 1, "AAA0001:1", "STATE", 6000);
  EXPECT_TRUE(pollDevices(empty.tables, empty.state.config).empty());
}

// A poll over fake reads that records when each came.
struct PollRig {
  // The house comes first because jobs and poll are both built on its state.
  House house;
  NetworkJobs jobs{house.state};
  HardwarePoll poll{house.state, jobs};
  std::mutex mutex;
  std::vector<Clock::time_point> times;
  std::vector<PollDevice> devices;

  explicit PollRig(int count) {
    house.state.config.centralAddress = "127.0.0.1";
    for (int i = 0; i < count; ++i)
      house.addDeviceObject("D" + std::to_string(i), 0, 2, "DEV000" + std::to_string(i) + ":1", "STATE",
                            6000);
    devices = pollDevices(house.tables, house.state.config);
    // Stands in for the network. The times are kept under the mutex because the test asks for
    // their number while a pass may still be running.
    poll.setReader([this](const PollRead&) {
      std::lock_guard lock(mutex);
      times.push_back(Clock::now());
      return ValueRecord::list(1);
    });
  }
  std::size_t reads() {
    std::lock_guard lock(mutex);
    return times.size();
  }
  // Gives up after waitMs. The flag is read once more at the end, so the result tells whether the
  // pass is over and not whether the time ran out.
  bool waitIdle(int waitMs) {
    const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
    while (house.state.pollRunning.load() && Clock::now() < end)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return !house.state.pollRunning.load();
  }
};

TEST(HardwarePollThreads, PausesBetweenDevicesAndQueuesEveryAnswer) {
  PollRig rig(2);
  EXPECT_EQ(rig.poll.start(rig.devices, kPollPauseMs), 1);
  ASSERT_TRUE(rig.waitIdle(8000));
  ASSERT_EQ(rig.reads(), 2u);
  // The times can be read without the lock here, as the pass has ended.
  const auto gap = rig.times[1] - rig.times[0];
  EXPECT_GE(gap, std::chrono::milliseconds(kPollPauseMs));
  // The 500 ms leave room for a slow machine; a pause taken twice would be noticed if it is longer
  // than that.
  EXPECT_LT(gap, std::chrono::milliseconds(kPollPauseMs + 500));
  const auto events = rig.house.state.events.takeAll();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].address, "DEV0000:1");
  EXPECT_EQ(events[1].valueKey, "STATE");
  // The stop flag is expected to be set after a pass that ran to its end, without a call of
  // stop().
  EXPECT_TRUE(rig.house.state.pollStopRequested.load());
}

// With a single device the second start still takes about one pause to return, so the pause also
// follows the last device of a pass. Both passes then read once, which makes two reads.
TEST(HardwarePollThreads, SecondStartWaitsForTheRunningPass) {
  PollRig rig(1);
  const auto first = Clock::now();
  rig.poll.start(rig.devices, kPollPauseMs);
  rig.poll.start(rig.devices, kPollPauseMs);
  EXPECT_GE(Clock::now() - first, std::chrono::milliseconds(kPollPauseMs - 200));
  ASSERT_TRUE(rig.waitIdle(8000));
  EXPECT_EQ(rig.reads(), 2u);
}

TEST(HardwarePollThreads, StopEndsThePassAtOnce) {
  PollRig rig(3);
  rig.poll.start(rig.devices, kPollPauseMs);
  while (rig.reads() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The first read has come, so the pass is now in its pause. stop() must cut that pause short and
  // return with the pass ended; the other two devices are never asked.
  const auto start = Clock::now();
  rig.poll.stop();
  EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(rig.house.state.pollRunning.load());
  EXPECT_EQ(rig.reads(), 1u);
}

}  // namespace
}  // namespace engine::interp

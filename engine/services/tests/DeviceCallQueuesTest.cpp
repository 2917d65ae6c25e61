// The device calls' queues: a destination that never answers holds up only
// its own calls, in their order; a newer write of a queued datapoint takes
// its place, and a full queue drops its oldest calls, counted in its line.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/services/DeviceCallQueues.h"

namespace engine::services {
namespace {

using namespace std::chrono_literals;

// Calls that wait until the gate is opened.
class Gate {
 public:
  void pass() {
    std::unique_lock lock(mutex_);
    opened_.wait(lock, [&] { return open_; });
  }
  void open() {
    {
      std::lock_guard lock(mutex_);
      open_ = true;
    }
    opened_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// A house with its log on, a gate that holds a hung destination's call and
// the calls made, in their order.
class DeviceCallQueuesTest : public ::testing::Test {
 protected:
  DeviceCallQueuesTest() {
    h.enableFiles();
    h.state.log.setLoggingOn(true);
  }
  void record(const std::string& what) {
    std::lock_guard lock(mutex);
    made.push_back(what);
  }

  interp::testing::House h;
  Gate hung;
  std::mutex mutex;
  std::vector<std::string> made;
};

TEST_F(DeviceCallQueuesTest, AHungDestinationHoldsUpOnlyItsOwnCallsInTheirOrder) {
  {
    DeviceCallQueues queues(h.state, 4);
    std::atomic<bool> started{false};
    EXPECT_TRUE(queues.post("central:2001", [&] {
      started.store(true);
      hung.pass();
      record("c1");
    }));
    while (!started.load()) std::this_thread::yield();
    for (const char* what : {"c2", "c3", "c4", "c5"})
      EXPECT_TRUE(queues.post("central:2001", [&, what] { record(what); }));
    // The queue holds four behind the call in progress: the oldest go.
    EXPECT_FALSE(queues.post("central:2001", [&] { record("c6"); }));
    EXPECT_FALSE(queues.post("central:2001", [&] { record("c7"); }));
    EXPECT_EQ(queues.pending("central:2001"), 5u);
    for (const char* what : {"s1", "s2"})
      EXPECT_TRUE(queues.post("shelly:8080", [&, what] { record(what); }));
    EXPECT_FALSE(queues.drain(300ms));
    // The other destination's calls are made meanwhile (however loaded the
    // machine, within a bound).
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (queues.pending("shelly:8080") != 0 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(1ms);
    EXPECT_EQ(queues.pending("shelly:8080"), 0u);
    {
      std::lock_guard lock(mutex);
      EXPECT_EQ(made, (std::vector<std::string>{"s1", "s2"}));
    }
    hung.open();
    EXPECT_TRUE(queues.drain(5s));
    EXPECT_EQ(made, (std::vector<std::string>{"s1", "s2", "c1", "c4", "c5", "c6", "c7"}));
    // Room again: the queue takes calls.
    EXPECT_TRUE(queues.post("central:2001", [&] { record("c8"); }));
    EXPECT_TRUE(queues.drain(5s));
  }
  EXPECT_EQ(made.back(), "c8");
  const std::string log = h.syslogText();
  const std::string line = "Warteschlange voll: central:2001\n";
  const std::size_t first = log.find(line);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
  EXPECT_NE(log.find("Warteschlange voll: central:2001, verworfen: 2\n"), std::string::npos) << log;
}

// A central that holds its answers while one channel's level changes 2,000
// times: its last level goes out, once, in the place of its first write;
// past the bound the oldest datapoint goes.
TEST_F(DeviceCallQueuesTest, TheLastValueOfEveryDatapointGoesOutWhenTheDestinationAnswersAgain) {
  {
    DeviceCallQueues queues(h.state, 4);
    std::atomic<bool> started{false};
    queues.post("central:2001", [&] {
      started.store(true);
      hung.pass();
    });
    while (!started.load()) std::this_thread::yield();
    for (int level = 0; level < 2000; ++level) {
      const std::string channel = level % 100 == 0 ? "LEQ2:1" : "LEQ1:1";
      const std::string value = channel + "=" + std::to_string(level);
      EXPECT_TRUE(queues.post(
          "central:2001", [&, value] { record(value); }, channel + "\nLEVEL"));
    }
    EXPECT_TRUE(queues.post("central:2001", [&] { record("unkeyed"); }));
    EXPECT_EQ(queues.pending("central:2001"), 4u);
    // Distinct datapoints beyond the bound: the oldest goes.
    EXPECT_TRUE(queues.post(
        "central:2001", [&] { record("LEQ3:1=1"); }, "LEQ3:1\nLEVEL"));
    EXPECT_FALSE(queues.post(
        "central:2001", [&] { record("LEQ4:1=1"); }, "LEQ4:1\nLEVEL"));
    hung.open();
    EXPECT_TRUE(queues.drain(5s));
  }
  // LEQ2:1, the oldest, went for LEQ4:1.
  EXPECT_EQ(made, (std::vector<std::string>{"LEQ1:1=1999", "unkeyed", "LEQ3:1=1", "LEQ4:1=1"}));
  EXPECT_NE(h.syslogText().find("Warteschlange voll: central:2001, verworfen: 1"), std::string::npos)
      << h.syslogText();
}

// Past the 64th destination the further ones share a queue: a write to one
// never replaces the same datapoint's write to another, and each counts
// only its own calls.
TEST_F(DeviceCallQueuesTest, DestinationsPastTheLimitKeepTheirOwnWritesAndCounts) {
  {
    DeviceCallQueues queues(h.state, 4);
    for (std::size_t i = 0; i + 1 < kDeviceCallDestinations; ++i)
      queues.post("shelly" + std::to_string(i) + ":80", [] {});
    // Their threads have made those calls before the shared line hangs.
    ASSERT_TRUE(queues.drain(5s));
    // The last destination with a line of its own, whose line the rest
    // share, stops answering.
    std::atomic<bool> started{false};
    queues.post("central:2001", [&] {
      started.store(true);
      hung.pass();
    });
    while (!started.load()) std::this_thread::yield();
    EXPECT_TRUE(queues.post(
        "deviceA:80", [&] { record("A=1"); }, "relay/0"));
    EXPECT_TRUE(queues.post(
        "deviceB:80", [&] { record("B=1"); }, "relay/0"));
    EXPECT_TRUE(queues.post(
        "deviceA:80", [&] { record("A=2"); }, "relay/0"));
    EXPECT_EQ(queues.pending("deviceA:80"), 1u);
    EXPECT_EQ(queues.pending("deviceB:80"), 1u);
    EXPECT_EQ(queues.pending("central:2001"), 1u);
    EXPECT_EQ(queues.pending("deviceC:80"), 0u);
    EXPECT_EQ(queues.pending("shelly0:80"), 0u);
    // A full shared queue names the destination whose call filled it.
    for (const char* d : {"deviceC:80", "deviceD:80", "deviceE:80"})
      queues.post(
          d, [&, d] { record(d); }, "relay/0");
    EXPECT_EQ(queues.pending("deviceA:80"), 0u);
    hung.open();
    EXPECT_TRUE(queues.drain(5s));
    EXPECT_EQ(queues.pending("central:2001"), 0u);
  }
  EXPECT_EQ(made, (std::vector<std::string>{"B=1", "deviceC:80", "deviceD:80", "deviceE:80"}));
  EXPECT_NE(h.syslogText().find("Warteschlange voll: deviceE:80\n"), std::string::npos) << h.syslogText();
  EXPECT_NE(h.syslogText().find("Warteschlange voll: deviceE:80, verworfen: 1"), std::string::npos)
      << h.syslogText();
}

}  // namespace
}  // namespace engine::services

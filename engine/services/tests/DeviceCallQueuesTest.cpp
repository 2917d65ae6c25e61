// The device calls' queues: a destination that never answers holds up only
// its own calls, in their order, and a full queue refuses with one line.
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

TEST(DeviceCallQueuesTest, AHungDestinationHoldsUpOnlyItsOwnCallsInTheirOrder) {
  interp::testing::House h;
  h.enableFiles();
  h.state.log.setLoggingOn(true);
  Gate hung;
  std::mutex mutex;
  std::vector<std::string> made;
  const auto record = [&](const std::string& what) {
    std::lock_guard lock(mutex);
    made.push_back(what);
  };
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
    // The queue holds four behind the call in progress: no more.
    EXPECT_FALSE(queues.post("central:2001", [&] { record("c6"); }));
    EXPECT_FALSE(queues.post("central:2001", [&] { record("c7"); }));
    EXPECT_EQ(queues.pending("central:2001"), 5u);
    for (const char* what : {"s1", "s2"})
      EXPECT_TRUE(queues.post("shelly:8080", [&, what] { record(what); }));
    EXPECT_FALSE(queues.drain(300ms));
    EXPECT_EQ(queues.pending("shelly:8080"), 0u);
    {
      std::lock_guard lock(mutex);
      EXPECT_EQ(made, (std::vector<std::string>{"s1", "s2"}));
    }
    hung.open();
    EXPECT_TRUE(queues.drain(5s));
    EXPECT_EQ(made, (std::vector<std::string>{"s1", "s2", "c1", "c2", "c3", "c4", "c5"}));
    // Room again: the queue takes calls.
    EXPECT_TRUE(queues.post("central:2001", [&] { record("c8"); }));
    EXPECT_TRUE(queues.drain(5s));
  }
  EXPECT_EQ(made.back(), "c8");
  const std::string log = h.syslogText();
  const std::string line = "Warteschlange voll: central:2001";
  const std::size_t first = log.find(line);
  EXPECT_NE(first, std::string::npos) << log;
  EXPECT_EQ(log.find(line, first + 1), std::string::npos) << log;
}

}  // namespace
}  // namespace engine::services

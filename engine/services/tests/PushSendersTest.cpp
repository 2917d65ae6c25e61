// The senders of the pushes, one per slot, and the execution thread's
// event pass between two turns.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/core/tests/TempDir.h"
#include "engine/services/ExecutionAccess.h"
#include "engine/services/PushSenders.h"

namespace engine::services {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What the clients received, by port; a port in `frozen` holds its call
// until the test lets it go, and then fails it.
class FakeClients {
 public:
  // Called on the senders' threads, so all state is under the mutex. A frozen call is counted and
  // announced before it waits, which is how waitForFrozenCall sees it while it still hangs. The
  // wait gives up the mutex, so calls for other ports go on meanwhile.
  bool send(const PushTarget& target, const PushItem& item) {
    std::unique_lock lock(mutex_);
    if (target.port == frozenPort_) {
      ++frozenCalls_;
      changed_.notify_all();
      changed_.wait(lock, [&] { return thawed_; });
      return false;
    }
    received_[target.port].push_back(item.text);
    changed_.notify_all();
    return true;
  }
  // Holds one port at a time; -1 matches no client and so ends the freeze.
  void freeze(int port) {
    std::lock_guard lock(mutex_);
    frozenPort_ = port;
  }
  // Lasting: thawed_ is never set back. Later calls to the frozen port no longer hang but still
  // fail until freeze names another port.
  void thaw() {
    {
      std::lock_guard lock(mutex_);
      thawed_ = true;
    }
    changed_.notify_all();
  }
  // False when the bound passes first. The lookup may insert an empty entry for a port not seen
  // yet, so it needs the lock too.
  bool waitFor(int port, std::size_t count, std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return received_[port].size() >= count; });
  }
  bool waitForFrozenCall(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, bound, [&] { return frozenCalls_ > 0; });
  }
  std::vector<std::string> of(int port) {
    std::lock_guard lock(mutex_);
    return received_[port];
  }
  int frozenCalls() {
    std::lock_guard lock(mutex_);
    return frozenCalls_;
  }

 private:
  std::mutex mutex_;
  // Shared by waits for different conditions, hence notify_all throughout: notify_one could wake a
  // waiter whose condition is still false.
  std::condition_variable changed_;
  std::map<int, std::vector<std::string>> received_;
  int frozenPort_ = -1;
  int frozenCalls_ = 0;
  bool thawed_ = false;
};

struct Senders : ::testing::Test {
  // Bound of each client's queue. A push whose call is already under way no longer counts towards
  // it.
  static constexpr std::size_t kCapacity = 64;
  testing::TempDir dir;
  EngineState state;
  // Refers to a counter inside state, so state has to be declared before it.
  VisuSlots slots{state.counts.signedOnVisu};
  FakeClients clients;
  // Declared last: its threads end before the clients go.
  std::unique_ptr<PushSenders> senders;

  void SetUp() override {
    state.clock.initLocalTimeOffset();
    state.log.setLogFileNames(dir.prefix(), "");
    state.log.setLoggingOn(true);
    senders = std::make_unique<PushSenders>(
        state, slots,
        [this](const PushTarget& t, const PushItem& i, KeptConnection&) { return clients.send(t, i); },
        kCapacity);
  }
  void TearDown() override {
    // Must come before the reset: a sender still held in a frozen call could not end, and the
    // reset would wait for its thread.
    clients.thaw();
    senders.reset();
  }
  // The number and the text both come from the running count: items(5, 2) gives D5 and D6.
  static std::vector<PushItem> items(int first, int count) {
    std::vector<PushItem> out;
    for (int i = first; i < first + count; ++i) out.push_back({i, "D" + std::to_string(i), true, {}, 0});
    return out;
  }
  static std::vector<std::string> texts(int first, int count) {
    std::vector<std::string> out;
    for (const PushItem& i : items(first, count)) out.push_back(i.text);
    return out;
  }
  std::string syslog() const { return testing::readFile(dir.prefix() + "syslog.txt"); }
};

TEST_F(Senders, EveryClientGetsEveryPushInTheOrderQueued) {
  for (int c = 0; c < 3; ++c) slots.signOn("127.0.0.1", 4000 + c, 'V', false);
  // Batches from several passes, each as large as the queue allows.
  for (int batch = 0; batch < 20; ++batch) {
    senders->queue(slots.activeTargets(), items(batch * 30, 30));
    // Draining after every second batch keeps at most 2 * 30 = 60 pushes waiting, under the bound
    // of 64. A third batch without a drain could reach 90 and drop a slow client.
    if (batch % 2) ASSERT_TRUE(senders->drain(10s));
  }
  ASSERT_TRUE(senders->drain(10s));
  for (int c = 0; c < 3; ++c) EXPECT_EQ(clients.of(4000 + c), texts(0, 600)) << c;
  // Still three, so no client was dropped on the way.
  EXPECT_EQ(state.counts.signedOnVisu.load(), 3);
}

TEST_F(Senders, AFrozenClientHoldsUpOnlyItselfAndIsDroppedWhenItFails) {
  for (int c = 0; c < 3; ++c) slots.signOn("127.0.0.1", 4000 + c, 'V', false);
  clients.freeze(4001);
  senders->queue(slots.activeTargets(), items(0, 10));
  // Makes sure the first push has left the queue and hangs in its call before more are added.
  ASSERT_TRUE(clients.waitForFrozenCall(5s));
  // While slot 1's call hangs, the others take batch after batch.
  for (int batch = 1; batch < 5; ++batch) senders->queue(slots.activeTargets(), items(batch * 10, 10));
  EXPECT_TRUE(clients.waitFor(4000, 50, 5s));
  EXPECT_TRUE(clients.waitFor(4002, 50, 5s));
  // Still signed on: 9 pushes of the first batch and 40 later ones wait, 49 in all, so the bound
  // of 64 is not what drops this client.
  EXPECT_EQ(slots.check(1, "127.0.0.1"), 1);
  clients.thaw();
  ASSERT_TRUE(senders->drain(5s));
  // The failed call made the slot a remembered one; what it had queued went.
  EXPECT_EQ(slots.check(1, "127.0.0.1"), 3);
  // One call only, so the 49 waiting pushes were discarded and not tried one by one.
  EXPECT_EQ(clients.frozenCalls(), 1);
  EXPECT_EQ(clients.of(4000), texts(0, 50));
  EXPECT_EQ(clients.of(4002), texts(0, 50));
  // Signed on again, the client gets what comes from then on.
  clients.freeze(-1);
  // The freeze had to be lifted first, since a frozen port fails its calls even after the thaw.
  slots.signOn("127.0.0.1", 4001, 'V', false);
  senders->queue(slots.activeTargets(), items(50, 3));
  ASSERT_TRUE(senders->drain(5s));
  EXPECT_EQ(clients.of(4001), texts(50, 3));
}

TEST_F(Senders, AFullQueueDropsItsClientWithOneLogLine) {
  for (int c = 0; c < 2; ++c) slots.signOn("127.0.0.1", 4000 + c, 'V', false);
  clients.freeze(4001);
  senders->queue(slots.activeTargets(), items(0, 1));
  // Once the single push hangs in its call the queue is empty again, so exactly 64 more fit.
  ASSERT_TRUE(clients.waitForFrozenCall(5s));
  ASSERT_TRUE(clients.waitFor(4000, 1, 10s));
  // Up to the bound nothing is refused; one more drops the client.
  senders->queue(slots.activeTargets(), items(1, static_cast<int>(kCapacity)));
  EXPECT_EQ(slots.check(1, "127.0.0.1"), 1);
  // The healthy client must have taken all 65 before the next push, or its own queue could be full
  // as well and it would be dropped too.
  ASSERT_TRUE(clients.waitFor(4000, kCapacity + 1, 10s));
  const Clock::time_point before = Clock::now();
  senders->queue(slots.activeTargets(), items(100, 1));
  // Queueing must not wait for room, because the caller would then be held up by one stuck client.
  EXPECT_LT(Clock::now() - before, 1s);
  EXPECT_EQ(slots.check(1, "127.0.0.1"), 3);
  senders->queue(slots.activeTargets(), items(101, 5));
  // 1 + 64 + 1 + 5 = 71 pushes. The last five no longer go to the dropped client, so they must not
  // add a second log line.
  ASSERT_TRUE(clients.waitFor(4000, kCapacity + 7, 10s));
  const std::string log = syslog();
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
  EXPECT_NE(log.find("Warteschlange voll: 127.0.0.1:4001"), std::string::npos) << log;
  std::vector<std::string> expected = texts(0, static_cast<int>(kCapacity) + 1);
  for (const std::string& t : texts(100, 6)) expected.push_back(t);
  EXPECT_EQ(clients.of(4000), expected);
}

TEST_F(Senders, TheEndReachesEveryClientAfterWhatItHadQueued) {
  for (int c = 0; c < 2; ++c) slots.signOn("127.0.0.1", 4000 + c, 'V', false);
  senders->queue(slots.activeTargets(), items(0, 40));
  const PushItem end{-2, "IE", false, {}, 0};
  // freeAll hands over the targets as it frees their slots. The end is queued behind the 40
  // waiting pushes, and finish returns true only if all is sent within the bound.
  EXPECT_TRUE(senders->finish(slots.freeAll(), end, 10s));
  for (int c = 0; c < 2; ++c) {
    std::vector<std::string> expected = texts(0, 40);
    expected.push_back("IE");
    EXPECT_EQ(clients.of(4000 + c), expected) << c;
  }
}

TEST_F(Senders, EachPushIsEncodedOnceForAllItsClients) {
  std::mutex mutex;
  int encodings = 0;
  std::map<int, std::vector<std::string>> sent;
  // Replaces the fixture's senders with ones that have an encoder. Both callbacks refer to locals
  // of this test and may run on several threads, hence the lock in each.
  senders = std::make_unique<PushSenders>(
      state, slots,
      [&](const PushTarget& t, const QueuedPush& push, KeptConnection&) {
        std::lock_guard lock(mutex);
        sent[t.port].push_back(push.encoded + "/" + push.text);
        return true;
      },
      kCapacity,
      [&](const PushItem& item) {
        std::lock_guard lock(mutex);
        ++encodings;
        return "<" + item.text + ">";
      });
  for (int c = 0; c < 4; ++c) slots.signOn("127.0.0.1", 4000 + c, 'V', false);
  senders->queue(slots.activeTargets(), items(0, 20));
  ASSERT_TRUE(senders->finish(slots.freeAll(), {-2, "IE", false, {}, 0}, 10s));
  // Ends the threads before encodings and sent are read without the lock, and before the locals
  // they refer to go out of scope.
  senders.reset();
  // 20 pushes and the end make 21; encoding per client would give 4 * 21 = 84.
  EXPECT_EQ(encodings, 21);
  std::vector<std::string> expected;
  for (const std::string& t : texts(0, 20)) expected.push_back("<" + t + ">/" + t);
  expected.push_back("<IE>/IE");
  for (int c = 0; c < 4; ++c) EXPECT_EQ(sent[4000 + c], expected) << c;
}

// The pacing sleep of the execution thread: an event posted during it is
// taken up at once, and the sleep still lasts to the end of the turn.
TEST(BetweenTurns, AnEventWakesAPassAndThePacingStays) {
  interp::testing::House h;
  ExecutionAccess access;
  // Written only by the execution thread and read here after the join, so passes, order and the
  // two times need no lock.
  std::vector<Clock::time_point> passes;
  std::vector<std::int32_t> order;
  Clock::time_point sleepStart, sleepEnd;
  std::atomic<bool> sleeping{false};
  std::thread execution([&] {
    ExecutionAccess::Run run(access, h.interp());
    run.betweenTurns(h.state.events.arrivals(), [&](interp::Interpreter& it) {
      passes.push_back(Clock::now());
      for (const EventRecord& e : it.state.events.takeAll()) order.push_back(e.objectOrStatus);
    });
    sleepStart = Clock::now();
    sleeping.store(true);
    h.interp().sleepMs(1500);
    sleepEnd = Clock::now();
  });
  while (!sleeping.load()) std::this_thread::sleep_for(1ms);
  // The flag is set just before sleepMs is called; this gives the thread time to be inside the
  // sleep when the events come.
  std::this_thread::sleep_for(100ms);
  const Clock::time_point posted = Clock::now();
  // A burst, posted faster than a pass: taken in the order it came.
  for (int i = 0; i < 300; ++i) {
    EventRecord e;
    e.sourceKind = 5;
    e.objectOrStatus = i;
    ASSERT_TRUE(h.state.events.post(std::move(e), kServerEventWait));
  }
  execution.join();
  ASSERT_FALSE(passes.empty());
  // Some 1400 ms of the sleep remain when the first event is posted, so a pass that only came at
  // its end would miss this bound clearly.
  EXPECT_LT(passes.front() - posted, 700ms);
  // The passes in between must not cut the sleep short.
  EXPECT_GE(sleepEnd - sleepStart, 1500ms);
  std::vector<std::int32_t> expected(300);
  for (int i = 0; i < 300; ++i) expected[static_cast<std::size_t>(i)] = i;
  // Holds however the 300 events were split over passes: none lost, none doubled, none out of
  // order.
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace engine::services

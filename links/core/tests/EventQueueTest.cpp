/*
 * Tests the event queue with send functions written here, and the sender against a small XML-RPC
 * server on loopback. The queue tests cover order per address, the bound, the spread over lanes
 * and the failure counts. Two of them hold their sends on a release flag, so events stay in flight
 * while the test posts more. Results are read after stop(), because the sends run on the queue's
 * own threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "links/core/EventQueue.h"
#include "links/core/EventSender.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerConnection.h"
#include "xmlrpc/XmlRpcServerMethod.h"

namespace links {
namespace {

using namespace std::chrono_literals;

struct Recorder {
  std::mutex mutex;
  std::map<std::string, std::vector<int>> byAddress;
  // Several lanes may call this at once, hence the lock.
  int sender(const LinkEvent& e) {
    std::lock_guard lock(mutex);
    byAddress[e.address].push_back(e.intValue);
    return 0;
  }
};

TEST(EventQueueTest, KeepsTheOrderOfEachAddressAcrossLanes) {
  Recorder r;
  {
    EventQueue q(100000, 4, [&](const LinkEvent& e) { return r.sender(e); });
    std::vector<std::thread> writers;
    for (int w = 0; w < 3; ++w)
      writers.emplace_back([&, w] {
        // Each writer has seven addresses of its own (writer 1: dev10 to dev16), so a single
        // thread posts to an address and its values must arrive rising.
        for (int i = 0; i < 2000; ++i)
          q.post(LinkEvent::integer("dev" + std::to_string(w * 10 + i % 7), "K", i));
      });
    for (auto& t : writers) t.join();
    EXPECT_TRUE(q.stop(5s));
    EXPECT_EQ(q.sent(), 6000u);
    EXPECT_EQ(q.dropped(), 0u);
  }
  // Read without the lock, as the queue has been stopped and destroyed by now.
  for (auto& [address, values] : r.byAddress)
    for (std::size_t i = 1; i < values.size(); ++i) ASSERT_LT(values[i - 1], values[i]) << address;
}

TEST(EventQueueTest, ASlowReceiverNeverStopsThePosterAndTheBoundDrops) {
  std::atomic<bool> release{false};
  std::atomic<int> sent{0};
  EventQueue q(8, 1, [&](const LinkEvent&) {
    while (!release) std::this_thread::sleep_for(1ms);
    ++sent;
    return 0;
  });
  const auto start = std::chrono::steady_clock::now();
  int accepted = 0;
  // One event is held in the sender and seven wait, so of 100 posts 8 are accepted and 92 dropped.
  for (int i = 0; i < 100; ++i) accepted += q.post(LinkEvent::integer("a", "K", i));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms);
  // The bound counts the event being sent as well.
  EXPECT_EQ(accepted, 8);
  EXPECT_EQ(q.dropped(), static_cast<std::size_t>(100 - accepted));
  release = true;
  EXPECT_TRUE(q.stop(2s));
  EXPECT_EQ(sent.load(), accepted);
}

TEST(EventQueueTest, NewAddressesSpreadOverTheLanes) {
  std::atomic<bool> release{false};
  std::mutex mutex;
  std::map<std::thread::id, int> perThread;
  // The sends wait until all 20 events are posted, so the addresses are spread while the lanes are
  // busy; 20 stays below the bound of 64.
  EventQueue q(64, 4, [&](const LinkEvent&) {
    while (!release) std::this_thread::sleep_for(1ms);
    std::lock_guard lock(mutex);
    ++perThread[std::this_thread::get_id()];
    return 0;
  });
  for (int d = 0; d < 4; ++d)
    for (int i = 0; i < 5; ++i) q.post(LinkEvent::integer("dev" + std::to_string(d), "K", i));
  release = true;
  EXPECT_TRUE(q.stop(2s));
  EXPECT_EQ(perThread.size(), 4u);
  for (auto& [id, n] : perThread) EXPECT_EQ(n, 5);
}

TEST(EventQueueTest, FailedSendsAreCountedAndReported) {
  std::atomic<int> hooked{0};
  EventQueue q(
      16, 2, [](const LinkEvent& e) { return e.intValue % 2 ? -1 : 0; },
      [&](const LinkEvent&, int result) { hooked += result < 0; });
  for (int i = 0; i < 10; ++i) q.post(LinkEvent::integer("a" + std::to_string(i), "K", i));
  EXPECT_TRUE(q.stop(2s));
  // The values 1, 3, 5, 7 and 9 fail, and a failed event is not counted as sent.
  EXPECT_EQ(q.failed(), 5u);
  EXPECT_EQ(q.sent(), 5u);
  EXPECT_EQ(hooked.load(), 5);
}

TEST(EventSenderTest, ParamsCarryTheValueByItsTypeLetter) {
  LinkEvent odd = LinkEvent::integer("dev", "KEY", 7);
  // With this type letter the stored 7 is not carried: the last row expects 0 after the "X".
  odd.type = 'X';
  struct Case {
    LinkEvent event;
    EventStyle style;
    const char* text;
  } cases[] = {
      {LinkEvent::integer("1234", "FS20", 17), EventStyle::Fhz, "{\"10070\",\"1234\",\"FS20\",17}"},
      {LinkEvent::real("1234", "TEMPERATURE", 21.5), EventStyle::Fhz,
       "{\"10070\",\"1234\",\"TEMPERATURE\",21.500000}"},
      {LinkEvent::text("sh-1", "relay/0/", "on"), EventStyle::Shelly, "{\"sh-1\",\"relay/0/\",\"S\",\"on\"}"},
      {odd, EventStyle::Shelly, "{\"dev\",\"KEY\",\"X\",0}"},
  };
  // Fhz rows begin with "10070" and carry no type letter, Shelly rows carry the letter before the
  // value; a real is printed with six decimals.
  for (const Case& c : cases) EXPECT_EQ(eventParams(c.event, c.style).toText(), c.text);
  EXPECT_EQ(targetUrl("127.0.0.1:2110"), "xmlrpc://127.0.0.1:2110");
  EXPECT_EQ(targetUrl("xmlrpc://h:1"), "xmlrpc://h:1");
}

// An engine that counts the connections it accepts and the events it takes.
class CountingEngine : public XmlRpc::XmlRpcServer {
 public:
  struct Event : XmlRpc::XmlRpcServerMethod {
    explicit Event(XmlRpc::XmlRpcServer* s) : XmlRpcServerMethod("shellyevt", s) {}
    void execute(XmlRpc::XmlRpcValue&, XmlRpc::XmlRpcValue& result) override {
      ++calls;
      result = "";
    }
    // Atomic because the engine's thread counts while the test's thread reads.
    std::atomic<int> calls{0};
  };
  explicit CountingEngine(int idleMs) {
    Limits limits;
    limits.idleMs = idleMs;
    setLimits(limits);
    bindAndListen(0, 5, "127.0.0.1");
    // Started in the constructor body, when the members the loop uses exist and the limits are
    // set.
    thread_ = std::thread([this] {
      while (!stop_) work(20);
    });
  }
  ~CountingEngine() override {
    // The thread must end here, because its loop uses stop_ and the createConnection() override,
    // which are gone once this destructor is done.
    stop_ = true;
    thread_.join();
  }
  std::string url() const { return "127.0.0.1:" + std::to_string(port()); }
  Event event{this};
  std::atomic<int> accepted{0};

 protected:
  XmlRpc::XmlRpcServerConnection* createConnection(int fd) override {
    ++accepted;
    return XmlRpcServer::createConnection(fd);
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

TEST(EventSenderTest, AThreadKeepsItsConnectionAndOpensANewOneWhenTheEngineEndedIt) {
  CountingEngine engine(200);
  LinkEvent e = LinkEvent::text("sh-1", "relay/0/", "on");
  e.target = engine.url();
  std::vector<int> results;
  // One thread does all the sends, so the test shows whether it reuses its connection; results is
  // read only after the join.
  std::thread lane([&] {
    for (int i = 0; i < 20; ++i) results.push_back(sendEvent(e, EventStyle::Shelly));
    // The engine closes the idle connection; the next event goes on a new one.
    std::this_thread::sleep_for(600ms);
    results.push_back(sendEvent(e, EventStyle::Shelly));
    results.push_back(sendEvent(e, EventStyle::Shelly));
  });
  lane.join();
  EXPECT_EQ(results, std::vector<int>(22, 0));
  EXPECT_EQ(engine.event.calls.load(), 22);
  // One connection carries the first 20 events and a second the last two, after a 600 ms pause
  // that exceeds the 200 ms idle limit.
  EXPECT_EQ(engine.accepted.load(), 2);
}

}  // namespace
}  // namespace links

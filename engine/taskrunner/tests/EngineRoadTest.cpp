// The running engine between a central and its visualisation clients: an
// event reaches its device and the clients without waiting for the turns,
// a burst keeps its order, and a client that never answers holds up no one
// else.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/taskrunner/Engine.h"
#include "engine/taskrunner/tests/RoadHouse.h"
#include "engine/taskrunner/tests/TempFolder.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using XmlRpc::XmlRpcValue;

// What reached the central and the client: the lights' values in order.
class Arrivals {
 public:
  void command(const std::string& address, bool on) { add(commands_, address, on ? "1" : "0"); }
  void push(int index, const std::string& text) { add(pushes_, std::to_string(index), text); }
  // Waits until the key's last value is `value`; the time it came.
  std::optional<Clock::time_point> commandOf(const std::string& address, bool on, Clock::duration bound) {
    return waitFor(commands_, address, on ? "1" : "0", bound);
  }
  std::optional<Clock::time_point> pushOf(int index, const std::string& text, Clock::duration bound) {
    return waitFor(pushes_, std::to_string(index), text, bound);
  }
  std::vector<std::string> commandsOf(const std::string& address) { return valuesOf(commands_, address); }
  std::vector<std::string> pushesOf(int index) { return valuesOf(pushes_, std::to_string(index)); }

 private:
  struct Seen {
    std::vector<std::string> values;
    Clock::time_point last;
  };
  using Log = std::map<std::string, Seen>;
  void add(Log& log, const std::string& key, const std::string& value) {
    {
      std::lock_guard lock(mutex_);
      Seen& s = log[key];
      s.values.push_back(value);
      s.last = Clock::now();
    }
    changed_.notify_all();
  }
  std::optional<Clock::time_point> waitFor(Log& log, const std::string& key, const std::string& value,
                                           Clock::duration bound) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, bound, [&] {
          const Seen& s = log[key];
          return !s.values.empty() && s.values.back() == value;
        }))
      return std::nullopt;
    return log[key].last;
  }
  std::vector<std::string> valuesOf(Log& log, const std::string& key) {
    std::lock_guard lock(mutex_);
    return log[key].values;
  }
  std::mutex mutex_;
  std::condition_variable changed_;
  Log commands_, pushes_;
};

class SetValue : public XmlRpc::XmlRpcServerMethod {
 public:
  SetValue(XmlRpc::XmlRpcServer* s, Arrivals& a) : XmlRpcServerMethod("setValue", s), arrivals_(a) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    XmlRpcValue& v = params[2];
    const bool on = v.getType() == XmlRpcValue::TypeBoolean ? static_cast<bool&>(v)
                    : v.getType() == XmlRpcValue::TypeInt   ? static_cast<int&>(v) != 0
                                                            : false;
    arrivals_.command(static_cast<std::string&>(params[0]), on);
    result = "";
  }

 private:
  Arrivals& arrivals_;
};

class SetVisuVal : public XmlRpc::XmlRpcServerMethod {
 public:
  SetVisuVal(XmlRpc::XmlRpcServer* s, Arrivals& a) : XmlRpcServerMethod("setvisuval", s), arrivals_(a) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    arrivals_.push(static_cast<int&>(params[0]), static_cast<std::string&>(params[1]));
    result = "";
  }

 private:
  Arrivals& arrivals_;
};

XmlRpcValue call(const std::string& url, const char* method, const XmlRpcValue& params) {
  XmlRpc::XmlRpcClient client(url.c_str());
  XmlRpcValue result;
  if (!client.execute(method, params, result) || client.isFault()) return {};
  return result;
}

XmlRpcValue channel(const std::string& url, int code, const std::string& text) {
  XmlRpcValue p;
  p[0] = code;
  p[1] = text;
  return call(url, "comtaskrunner", p);
}

class EngineRoad : public ::testing::Test {
 protected:
  static constexpr int kPairs = 4;

  void SetUp() override {
    ASSERT_TRUE(testing::listenAsCentral(central_));
    // A hung central is never served: its connections wait in the queue.
    if (!hungCentral_)
      centralThread_ = std::thread([this] {
        while (!stop_.load()) central_.work(50);
      });
    clientPort_ = clientThread_.start();
    testing::RoadHouse house;
    house.pairs = kPairs;
    house.shellies = 1;
    house.bus = central_.port();
    dir_.write("Strasse.KEX", testing::makeRoadHouse(house));
    runner_ = std::thread([this] {
      exitCode_ = engine_.run({dir_.file("Strasse.KEX"), dir_.path() + "/", false});
    });
    while (engine_.serverPort() == 0 && exitCode_.load() == 0) std::this_thread::sleep_for(10ms);
    url_ = "xmlrpc://127.0.0.1:" + std::to_string(engine_.serverPort());
    bool running = false;
    for (int i = 0; i < 200 && !running; ++i) {
      XmlRpcValue r = channel(url_, 200, "");
      running = r.valid() && r[0].getType() == XmlRpcValue::TypeInt && static_cast<int&>(r[0]) == 1;
      if (!running) std::this_thread::sleep_for(50ms);
    }
    ASSERT_TRUE(running);
    eventId_ = testing::eventIdOfBus(central_.port());
  }
  void TearDown() override {
    end_.store(true);
    if (runner_.joinable()) runner_.join();
    stop_.store(true);
    if (centralThread_.joinable()) centralThread_.join();
  }

  bool signOn(int port) { return channel(url_, 1001, "127.0.0.1;" + std::to_string(port)).valid(); }
  // The slot check of the command channel: 1 active, 3 inactive.
  int slotState(int slot) {
    XmlRpcValue r = channel(url_, 1300, std::to_string(slot) + ";127.0.0.1");
    return r.valid() && r[0].getType() == XmlRpcValue::TypeInt ? static_cast<int&>(r[0]) : -1;
  }
  bool event(int pair, bool on) {
    XmlRpcValue e;
    e[0] = eventId_;
    e[1] = testing::switchAddress(pair);
    e[2] = "STATE";
    e[3] = on;
    return call(url_, "event", e).valid();
  }
  bool shellyEvent(bool on) {
    XmlRpcValue e;
    e[0] = testing::shellyAddress(0);
    e[1] = "relay";
    e[2] = "b";
    e[3] = on;
    return call(url_, "shellyevt", e).valid();
  }
  static int switchIndex(int pair) { return 2 * pair; }
  static int lightIndex(int pair) { return 2 * pair + 1; }
  static std::string pushText(bool on) { return on ? "D1" : "D0"; }

  bool hungCentral_ = false;  // set before SetUp
  testing::TempFolder dir_;
  Arrivals arrivals_;
  XmlRpc::XmlRpcServer central_;
  SetValue setValue_{&central_, arrivals_};
  std::atomic<bool> stop_{false};
  std::thread centralThread_;
  XmlRpc::XmlRpcServer client_;
  SetVisuVal setVisuVal_{&client_, arrivals_};
  peer::ServerThread clientThread_{client_};
  int clientPort_ = 0;
  EngineState state_;
  std::atomic<bool> end_{false};
  Engine engine_{state_, end_};
  std::atomic<int> exitCode_{0};
  std::thread runner_;
  std::string url_;
  std::string eventId_;
};

TEST_F(EngineRoad, AnEventReachesItsDeviceAndTheClientWithoutWaitingForTheTurns) {
  ASSERT_TRUE(signOn(clientPort_));
  std::vector<Clock::duration> toCommand, toPush;
  bool on = false;
  for (int i = 0; i < 15; ++i) {
    on = !on;
    // Events arrive at any moment of the turns.
    std::this_thread::sleep_for(std::chrono::milliseconds(7 * i % 50));
    const Clock::time_point sent = Clock::now();
    ASSERT_TRUE(event(0, on));
    const auto command = arrivals_.commandOf(testing::lightAddress(0), on, 5s);
    const auto push = arrivals_.pushOf(lightIndex(0), pushText(on), 5s);
    ASSERT_TRUE(command && push) << i;
    toCommand.push_back(*command - sent);
    toPush.push_back(*push - sent);
  }
  // Waiting for the execution turn and then for the main loop's turn takes
  // at least one 50 ms turn each time; the median stays well below.
  auto median = [](std::vector<Clock::duration> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  EXPECT_LT(median(toCommand), 45ms);
  EXPECT_LT(median(toPush), 45ms);
}

TEST_F(EngineRoad, ABurstOfEventsEndsInTheOrderItCame) {
  ASSERT_TRUE(signOn(clientPort_));
  // 40 events per switch, sent as fast as the server takes them.
  for (int i = 0; i < 40; ++i)
    for (int pair = 0; pair < kPairs; ++pair) ASSERT_TRUE(event(pair, (i + pair) % 2 == 0));
  for (int pair = 0; pair < kPairs; ++pair) {
    const bool last = (39 + pair) % 2 == 0;
    EXPECT_TRUE(arrivals_.commandOf(testing::lightAddress(pair), last, 10s)) << pair;
    EXPECT_TRUE(arrivals_.pushOf(lightIndex(pair), pushText(last), 10s)) << pair;
    // The lights follow the switches: the pushes alternate, none comes
    // twice in a row; the commands end on the last value (a write still
    // queued gives its place to the next one, which may repeat the value
    // on its way).
    // A command with the last value may come before the burst's end has
    // gone out: the commands have ended once they stay on it a while.
    const std::string want = last ? "1" : "0";
    std::vector<std::string> commands;
    for (const Clock::time_point end = Clock::now() + 10s; Clock::now() < end;) {
      commands = arrivals_.commandsOf(testing::lightAddress(pair));
      if (!commands.empty() && commands.back() == want) {
        std::this_thread::sleep_for(300ms);
        const std::vector<std::string> later = arrivals_.commandsOf(testing::lightAddress(pair));
        if (later.size() == commands.size()) break;
        continue;
      }
      std::this_thread::sleep_for(20ms);
    }
    const std::vector<std::string> pushes = arrivals_.pushesOf(lightIndex(pair));
    ASSERT_FALSE(commands.empty()) << pair;
    EXPECT_EQ(commands.back(), want) << pair;
    EXPECT_EQ(std::adjacent_find(pushes.begin(), pushes.end()), pushes.end()) << pair;
  }
}

TEST_F(EngineRoad, AClientThatAcceptsAndNeverAnswersHoldsUpNoOneElse) {
  // Its connections wait in the listen queue, unanswered.
  peer::Listener frozen(64);
  ASSERT_TRUE(signOn(frozen.port()));
  ASSERT_TRUE(signOn(clientPort_));
  bool on = false;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < 4; ++i) {
      on = !on;
      const Clock::time_point sent = Clock::now();
      ASSERT_TRUE(event(1, on));
      const auto command = arrivals_.commandOf(testing::lightAddress(1), on, 5s);
      const auto push = arrivals_.pushOf(lightIndex(1), pushText(on), 5s);
      ASSERT_TRUE(command && push);
      // Well inside the frozen client's answer time-out of 2 s.
      EXPECT_LT(*command - sent, 1s) << round << " " << i;
      EXPECT_LT(*push - sent, 1s) << round << " " << i;
    }
    // Its own sender gives up after the answer time-out: the slot is
    // remembered, the other stays signed on.
    int state = 1;
    for (int i = 0; i < 100 && state == 1; ++i) {
      std::this_thread::sleep_for(100ms);
      state = slotState(0);
    }
    EXPECT_EQ(state, 3) << round;
    EXPECT_EQ(slotState(1), 1) << round;
    // Signed on again, it costs the others nothing again.
    ASSERT_TRUE(signOn(frozen.port()));
  }
}

// A central that takes every connection and never answers: each of its
// commands waits for the answer bound (5 s), behind the ones before it,
// while the pushes of the central's device events and of a Shelly's events
// reach the client at once.
class HungCentralRoad : public EngineRoad {
 protected:
  void SetUp() override {
    hungCentral_ = true;
    EngineRoad::SetUp();
  }
};

TEST_F(HungCentralRoad, PushesReachTheClientAtOnceWhileTheCommandsPileUp) {
  ASSERT_TRUE(signOn(clientPort_));
  std::vector<Clock::duration> delays;
  bool shellyOn = false;
  for (int i = 0; i < 12; ++i) {
    // Pairs 0 and 1 in turn, each switched on and off.
    const bool on = i % 4 < 2;
    const int pair = i % 2;
    Clock::time_point sent = Clock::now();
    ASSERT_TRUE(event(pair, on));
    // The switch's own push and that of the light its macro sets, whose
    // command goes to the hung central.
    for (int index : {switchIndex(pair), lightIndex(pair)}) {
      const auto push = arrivals_.pushOf(index, pushText(on), 5s);
      ASSERT_TRUE(push) << i << " " << index;
      delays.push_back(*push - sent);
    }
    sent = Clock::now();
    shellyOn = !shellyOn;
    ASSERT_TRUE(shellyEvent(shellyOn));
    const auto push = arrivals_.pushOf(testing::shellyObject(kPairs, 0), pushText(shellyOn), 5s);
    ASSERT_TRUE(push) << i;
    delays.push_back(*push - sent);
  }
  // Each push within 50 ms (one may be late on a loaded machine), and all
  // far below the answer bound that every push used to wait for.
  std::sort(delays.begin(), delays.end());
  EXPECT_LT(delays[delays.size() - 2], 50ms);
  EXPECT_LT(delays.back(), 1s);
  // Twelve light commands, none answered: the one tried and the last of each
  // light wait (a later write of a light takes the place of its earlier one).
  const std::size_t pending = engine_.pendingDeviceCalls("127.0.0.1:" + std::to_string(central_.port()));
  EXPECT_GE(pending, 2u);
  EXPECT_LE(pending, 3u);
  EXPECT_TRUE(arrivals_.commandsOf(testing::lightAddress(0)).empty());
  EXPECT_TRUE(arrivals_.commandsOf(testing::lightAddress(1)).empty());
}

// The central holds every call while 2,000 switch events come, then
// answers: each light's last value reaches it, and the writes of one light
// that waited were taken together.
TEST_F(HungCentralRoad, TheLastValueOfEveryLightArrivesOnceTheCentralAnswers) {
  constexpr int kEvents = 2000;
  for (int i = 0; i < kEvents; ++i) ASSERT_TRUE(event(i % kPairs, (i / kPairs) % 2 == 1)) << i;
  // Every pair's last event switched its light on.
  centralThread_ = std::thread([this] {
    while (!stop_.load()) central_.work(50);
  });
  for (int pair = 0; pair < kPairs; ++pair) {
    EXPECT_TRUE(arrivals_.commandOf(testing::lightAddress(pair), true, 20s)) << pair;
    EXPECT_LE(arrivals_.commandsOf(testing::lightAddress(pair)).size(), 3u) << pair;
  }
}

}  // namespace
}  // namespace engine

// The main road under load: "event" calls from four client threads, one
// connection per call, into the running engine (a house of 500 switches
// whose macros switch 500 lights), the light's "setValue" at a fake central
// and the "setvisuval" pushes at 1 and then 8 signed-on fake clients, all
// in this process on loopback. Each switch has at most one event on the
// road, so at most 500 are pending: below the engine's queue bounds, and
// none may be lost. An event is done when its light's command and its
// light's push at every client have arrived. Phases, those compared in
// three alternating rounds, with the medians of the rounds:
// - 200 single events on the idle engine (1 client, then 8);
// - the road with 1 client and with 8;
// - the fan-out: the same fixed rate, half of what the road takes, to 1
//   client and to 8 (pushes delivered per second, 8x at best);
// - 7 clients and the same 7 beside a frozen client that accepts and never
//   answers, paced at 200 events a second and on the road; the frozen
//   client is signed on again as soon as its slot is dropped, its drops
//   are counted and only events sent and done while it was signed on count;
// - a central that answers and one that never answers, 8 clients, an
//   event done once its pushes have arrived: paced at 200 events a second
//   (each push's p99) and driven at saturation (pushes per second).
// Each phase also gives the process's processor time per event, which a
// change of the machine's load moves less than the latencies.
//   road_bench [SECONDS per compared phase, all rounds together, default 30]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/BareCall.h"
#include "bench/ResidentMemory.h"
#include "bench/Timing.h"
#include "engine/taskrunner/Engine.h"
#include "engine/taskrunner/tests/RoadHouse.h"
#include "engine/taskrunner/tests/TempFolder.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using XmlRpc::XmlRpcServer;
using XmlRpc::XmlRpcServerMethod;
using XmlRpc::XmlRpcValue;

constexpr int kPairs = 500;
constexpr int kDrivers = 4;
constexpr int kMaxClients = 8;
constexpr int kRounds = 3;       // rounds of the phases compared
constexpr int kPacedRate = 200;  // events per second of the paced phases

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Processor time of the whole process so far, user and system.
double processCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return bench::cpuSeconds(u);
}

double secondsSince(Clock::time_point t) {
  return std::chrono::duration<double>(Clock::now() - t).count();
}

// Latencies in buckets 1% wide, from 1 µs to beyond 100 s; made once.
class Latencies {
 public:
  void add(Clock::duration d) {
    const double us = std::max(1.0, std::chrono::duration<double, std::micro>(d).count());
    const auto b = std::min<std::size_t>(counts_.size() - 1, static_cast<std::size_t>(std::log(us) / kStep));
    ++counts_[b];
    ++total_;
  }
  double percentileMs(double p) const {
    const long wanted = static_cast<long>(std::ceil(p * static_cast<double>(total_)));
    long seen = 0;
    for (std::size_t b = 0; b < counts_.size(); ++b) {
      seen += counts_[b];
      if (seen >= wanted && seen > 0) return std::exp((static_cast<double>(b) + 0.5) * kStep) / 1000.0;
    }
    return 0;
  }
  void clear() {
    counts_.fill(0);
    total_ = 0;
  }

 private:
  static constexpr double kStep = 0.00995;  // log(1.01)
  std::array<long, 2000> counts_{};
  long total_ = 0;
};

// What is on the road: per pair the event in flight and what it still
// waits for.
class Road {
 public:
  // awaitCommand false: an event is done once its pushes have arrived,
  // whatever became of its command. present (when given): only events sent
  // and done while it holds count in the latencies.
  void beginPhase(int clients, bool awaitCommand = true, const std::atomic<bool>* present = nullptr) {
    std::lock_guard lock(mutex_);
    clients_ = clients;
    awaitCommand_ = awaitCommand;
    present_ = present;
    commandLatency_.clear();
    pushLatency_.clear();
    eachPush_.clear();
    done_ = 0;
    excluded_ = 0;
    std::lock_guard gapLock(gapMutex_);
    gaps_ = Clock::duration::zero();
    lastCall_ = Clock::now();
  }

  // The engine's calls come one after another from its main thread: a
  // pause between two of them longer than kGap is time it sent nothing.
  Clock::duration gaps() {
    std::lock_guard lock(gapMutex_);
    return gaps_;
  }

  // Thread `driver` takes an idle pair of its own; false when it should stop.
  bool takePair(int driver, const std::atomic<bool>& stop, int& pair, bool& value) {
    std::unique_lock lock(mutex_);
    while (!stop.load()) {
      for (int n = 0; n < kPairs / kDrivers; ++n) {
        int& next = nextOf_[driver];
        const int p = driver + kDrivers * next;
        next = (next + 1) % (kPairs / kDrivers);
        Pair& s = pairs_[p];
        if (s.waiting != 0) continue;
        s.value = !s.value;
        start(s);
        pair = p;
        value = s.value;
        return true;
      }
      idle_.wait_for(lock, 100ms);
    }
    return false;
  }

  // One event by hand: the pair's value turned, on the road from now.
  bool startPair(int pair) {
    std::lock_guard lock(mutex_);
    Pair& s = pairs_[pair];
    s.value = !s.value;
    start(s);
    return s.value;
  }

  // The same for a pair with nothing on the road; false when it has.
  bool startIdlePair(int pair, bool& value) {
    std::lock_guard lock(mutex_);
    Pair& s = pairs_[pair];
    if (s.waiting != 0) return false;
    s.value = !s.value;
    start(s);
    value = s.value;
    return true;
  }

  // The "event" call failed: the pair's event never entered the engine.
  void callFailed(int pair) {
    std::lock_guard lock(mutex_);
    ++failedCalls_;
    finish(pairs_[pair]);
  }

  void command(const std::string& address, bool value) {
    const auto now = Clock::now();
    ++commands_;
    arrived(now);
    const int p = engine::testing::pairOfLight(address, kPairs);
    std::lock_guard lock(mutex_);
    if (p < 0) return;
    Pair& s = pairs_[p];
    if (s.waiting == 0 || s.commandSeen || s.value != value) return;
    s.commandSeen = true;
    commandLatency_.add(now - s.sent);
    if (awaitCommand_ && --s.waiting == 0) finishDone(s, now);
  }

  void push(int objectIndex, const std::string& text) {
    const auto now = Clock::now();
    ++pushes_;
    arrived(now);
    // Lights are the odd objects; their pushes read "D1" and "D0".
    if (objectIndex % 2 == 0 || objectIndex / 2 >= kPairs) return;
    std::lock_guard lock(mutex_);
    Pair& s = pairs_[objectIndex / 2];
    if (s.waiting == 0 || text != (s.value ? "D1" : "D0")) return;
    if (awaitCommand_ && s.waiting == 1 && !s.commandSeen) return;  // the command is still due
    if (s.counted) eachPush_.add(now - s.sent);
    if (--s.waiting == 0) finishDone(s, now);
  }

  // Waits until nothing is on the road; the number still pending after the wait.
  long drain(Clock::duration wait) {
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, wait, [&] { return pending_ == 0; });
    const long left = pending_;
    for (Pair& s : pairs_) s.waiting = 0;
    pending_ = 0;
    return left;
  }

  long commands() const { return commands_.load(); }
  long pushes() const { return pushes_.load(); }
  long done() {
    std::lock_guard lock(mutex_);
    return done_;
  }
  long failedCalls() {
    std::lock_guard lock(mutex_);
    return failedCalls_;
  }
  void latencies(double& c50, double& c99, double& p50, double& p99) {
    std::lock_guard lock(mutex_);
    c50 = commandLatency_.percentileMs(0.50);
    c99 = commandLatency_.percentileMs(0.99);
    p50 = pushLatency_.percentileMs(0.50);
    p99 = pushLatency_.percentileMs(0.99);
  }
  // Each light push, from its event to its arrival at one client.
  double eachPushMs(double p) {
    std::lock_guard lock(mutex_);
    return eachPush_.percentileMs(p);
  }
  // Events left out of the latencies: sent or done while `present` did not hold.
  long excluded() {
    std::lock_guard lock(mutex_);
    return excluded_;
  }

 private:
  struct Pair {
    bool commandSeen = false;
    bool value = false;   // the value of the last event sent
    bool counted = true;  // sent while `present` held
    Clock::time_point sent;
    int waiting = 0;  // command and pushes still due; 0 idle
  };
  bool isPresent() const { return !present_ || present_->load(); }
  // The pair's event on the road from now (its value turned already).
  void start(Pair& s) {
    s.sent = Clock::now();
    s.waiting = clients_ + (awaitCommand_ ? 1 : 0);
    s.commandSeen = false;
    s.counted = isPresent();
    ++pending_;
  }
  void finish(Pair& s) {
    s.waiting = 0;
    --pending_;
    idle_.notify_all();
  }
  void finishDone(Pair& s, Clock::time_point now) {
    if (s.counted && isPresent())
      pushLatency_.add(now - s.sent);
    else
      ++excluded_;
    ++done_;
    finish(s);
  }

  std::mutex mutex_;
  std::condition_variable idle_;
  std::array<Pair, kPairs> pairs_{};
  std::array<int, kDrivers> nextOf_{};
  int clients_ = 0;
  bool awaitCommand_ = true;
  const std::atomic<bool>* present_ = nullptr;
  long excluded_ = 0;
  long pending_ = 0;
  long done_ = 0;
  long failedCalls_ = 0;
  Latencies commandLatency_, pushLatency_, eachPush_;
  std::atomic<long> commands_{0}, pushes_{0};

  static constexpr Clock::duration kGap = 5ms;
  void arrived(Clock::time_point now) {
    std::lock_guard lock(gapMutex_);
    if (now - lastCall_ > kGap) gaps_ += now - lastCall_;
    lastCall_ = now;
  }
  std::mutex gapMutex_;
  Clock::time_point lastCall_;
  Clock::duration gaps_{};
};

// An in-process XML-RPC server on its own thread.
class Peer {
 public:
  bool listen(int port) { return server_.bindAndListen(port, 100); }
  bool listenAsCentral() { return engine::testing::listenAsCentral(server_); }
  void start() {
    thread_ = std::thread([this] {
      while (!stop_.load())
        if (hung_.load())
          std::this_thread::sleep_for(5ms);
        else
          server_.work(20);
    });
  }
  // Hung: connections wait in the listen queue and requests unread, as at
  // a central that has stopped answering.
  void setHung(bool hung) { hung_.store(hung); }
  ~Peer() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
  }
  XmlRpcServer& server() { return server_; }
  int port() const { return server_.port(); }

 private:
  XmlRpcServer server_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> hung_{false};
  std::thread thread_;
};

class SetValue : public XmlRpcServerMethod {
 public:
  SetValue(XmlRpcServer* s, Road& road) : XmlRpcServerMethod("setValue", s), road_(road) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    XmlRpcValue& v = params[2];
    const bool on = v.getType() == XmlRpcValue::TypeBoolean ? static_cast<bool&>(v)
                    : v.getType() == XmlRpcValue::TypeInt   ? static_cast<int&>(v) != 0
                                                            : false;
    road_.command(static_cast<std::string&>(params[0]), on);
    result = "";
  }

 private:
  Road& road_;
};

class SetVisuVal : public XmlRpcServerMethod {
 public:
  SetVisuVal(XmlRpcServer* s, Road& road) : XmlRpcServerMethod("setvisuval", s), road_(road) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    road_.push(static_cast<int&>(params[0]), static_cast<std::string&>(params[1]));
    result = "";
  }

 private:
  Road& road_;
};

class Echo : public XmlRpcServerMethod {
 public:
  explicit Echo(XmlRpcServer* s) : XmlRpcServerMethod("echo", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override { result = params; }
};

XmlRpcValue call(const std::string& url, const char* method, const XmlRpcValue& params) {
  XmlRpc::XmlRpcClient client(url.c_str());
  XmlRpcValue result;
  if (!client.execute(method, params, result) || client.isFault()) return {};
  return result;
}

bool engineReady(const std::string& url) {
  XmlRpcValue p;
  p[0] = 200;
  for (int i = 0; i < 200; ++i) {
    XmlRpcValue r = call(url, "comtaskrunner", p);
    if (r.valid() && r[0].getType() == XmlRpcValue::TypeInt && static_cast<int&>(r[0]) == 1) return true;
    std::this_thread::sleep_for(50ms);
  }
  return false;
}

// A client that takes connections into its listen queue and never
// answers on them.
class FrozenClient {
 public:
  FrozenClient() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&a), n) != 0 || ::listen(fd_, 128) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0)
      return;
    port_ = ntohs(a.sin_port);
  }
  ~FrozenClient() {
    if (fd_ >= 0) ::close(fd_);
  }
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

bool signOff(const std::string& url, int slot) {
  XmlRpcValue p;
  p[0] = 1002;
  p[1] = std::to_string(slot);
  return call(url, "comtaskrunner", p).valid();
}

// The slot signed on into, -1 when none.
int signOn(const std::string& url, int callbackPort) {
  XmlRpcValue p;
  p[0] = 1001;
  p[1] = "127.0.0.1;" + std::to_string(callbackPort);
  XmlRpcValue r = call(url, "comtaskrunner", p);
  if (!r.valid() || r.getType() != XmlRpcValue::TypeArray || r[0].getType() != XmlRpcValue::TypeString)
    return -1;
  const std::string& answer = r[0];
  return answer.empty() || answer[0] < '0' || answer[0] > '9' ? -1 : std::atoi(answer.c_str());
}

// The slot check of the command channel: 1 active for the host, 3 inactive.
int slotState(const std::string& url, int slot) {
  XmlRpcValue p;
  p[0] = 1300;
  p[1] = std::to_string(slot) + ";127.0.0.1";
  XmlRpcValue r = call(url, "comtaskrunner", p);
  return r.valid() && r[0].getType() == XmlRpcValue::TypeInt ? static_cast<int&>(r[0]) : -1;
}

// Checks the frozen client's slot every 10 ms and signs it on again as soon
// as it has been dropped, counting the drops and the time it was signed
// on. Without the frozen client it makes the same checks on a live slot,
// so that both phases carry the same extra calls.
class FrozenWatch {
 public:
  FrozenWatch(const std::string& url, int frozenPort, int liveSlot) {
    if (frozenPort > 0) {
      slot_ = signOn(url, frozenPort);
      present_.store(slot_ >= 0);
    }
    const auto begun = Clock::now();
    thread_ = std::thread([this, url, frozenPort, liveSlot, begun] {
      auto tick = begun;
      while (!stop_.load()) {
        std::this_thread::sleep_for(10ms);
        const auto now = Clock::now();
        if (present_.load()) presentTime_ += now - tick;
        tick = now;
        if (frozenPort <= 0) {
          slotState(url, liveSlot);
          continue;
        }
        if (slot_ >= 0 && slotState(url, slot_) == 1) continue;
        if (present_.exchange(false)) ++drops_;
        slot_ = signOn(url, frozenPort);
        present_.store(slot_ >= 0);
      }
      total_ = Clock::now() - begun;
    });
    url_ = url;
  }
  ~FrozenWatch() { stop(); }
  // Ends the checks and signs the frozen client off.
  void stop() {
    stop_.store(true);
    if (thread_.joinable()) thread_.join();
    if (slot_ >= 0) signOff(url_, slot_);
    slot_ = -1;
  }
  const std::atomic<bool>* present() const { return &present_; }
  double presentShare() const {
    return total_.count() > 0 ? std::chrono::duration<double>(presentTime_) / total_ : 1.0;
  }
  long drops() const { return drops_; }

 private:
  std::string url_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> present_{true};
  int slot_ = -1;
  long drops_ = 0;
  Clock::duration presentTime_{}, total_{};
  std::thread thread_;
};

struct PhaseFigures {
  std::string label;
  int clients = 0;
  double seconds = 0;
  double events = 0, commands = 0, pushes = 0;
  double c50 = 0, c99 = 0, p50 = 0, p99 = 0;
  long failed = 0, lost = 0;
  double idle = 0;         // share of the time without outgoing calls
  double cpuPerEvent = 0;  // processor time of the process per event, µs
  double e99 = 0;          // p99 of each light push at each client (paced phases)
  long excluded = 0;       // events left out while the frozen client was not signed on
  double present = 1;      // share of the phase the frozen client was signed on
  long drops = 0;          // times the frozen client's slot was dropped
};

// The process's processor time since cpu0 per event done in the phase.
double cpuPerEvent(double cpu0, Road& road) {
  const long done = road.done();
  return done > 0 ? (processCpuSeconds() - cpu0) * 1e6 / static_cast<double>(done) : 0.0;
}

bool sendEvent(const std::string& engineUrl, const std::string& id, int pair, bool value) {
  XmlRpcValue e;
  e[0] = id;
  e[1] = engine::testing::switchAddress(pair);
  e[2] = "STATE";
  e[3] = value;
  XmlRpc::XmlRpcClient client(engineUrl.c_str());
  XmlRpcValue result;
  return client.execute("event", e, result) && !client.isFault();
}

// Events one at a time on an otherwise idle engine, each sent when the
// one before has arrived everywhere, at a random moment of the turns.
PhaseFigures single(Road& road, const std::string& engineUrl, int bus, int clients, int events) {
  road.beginPhase(clients);
  const long failed0 = road.failedCalls();
  const std::string id = engine::testing::eventIdOfBus(bus);
  std::mt19937 random(7);
  PhaseFigures f;
  f.label = "single";
  f.clients = clients;
  const double cpu0 = processCpuSeconds();
  const auto start = Clock::now();
  for (int i = 0; i < events; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 50000));
    const int pair = i % kPairs;
    const bool value = road.startPair(pair);
    if (!sendEvent(engineUrl, id, pair, value)) road.callFailed(pair);
    f.lost += road.drain(5s);
  }
  f.seconds = secondsSince(start);
  f.events = static_cast<double>(road.done()) / f.seconds;
  f.cpuPerEvent = cpuPerEvent(cpu0, road);
  road.latencies(f.c50, f.c99, f.p50, f.p99);
  f.failed = road.failedCalls() - failed0;
  return f;
}

// Events at a fixed rate below what the road takes, from one thread: the
// latencies of an engine that is not saturated.
PhaseFigures paced(Road& road, const std::string& engineUrl, int bus, int clients, double seconds, int rate,
                   bool awaitCommand = true, const std::atomic<bool>* present = nullptr) {
  road.beginPhase(clients, awaitCommand, present);
  const long commands0 = road.commands(), pushes0 = road.pushes(), failed0 = road.failedCalls();
  const std::string id = engine::testing::eventIdOfBus(bus);
  const auto interval =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate));
  const double cpu0 = processCpuSeconds();
  const auto start = Clock::now();
  const auto until =
      start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  int next = 0;
  for (auto due = start; due < until; due += interval) {
    std::this_thread::sleep_until(due);
    for (int k = 0; k < kPairs; ++k) {
      const int pair = next++ % kPairs;
      bool value = false;
      if (!road.startIdlePair(pair, value)) continue;
      if (!sendEvent(engineUrl, id, pair, value)) road.callFailed(pair);
      break;
    }
  }
  PhaseFigures f;
  f.label = "paced";
  f.clients = clients;
  f.seconds = secondsSince(start);
  f.lost = road.drain(10s);
  f.cpuPerEvent = cpuPerEvent(cpu0, road);
  f.events = static_cast<double>(road.done()) / f.seconds;
  f.e99 = road.eachPushMs(0.99);
  f.excluded = road.excluded();
  f.commands = static_cast<double>(road.commands() - commands0) / f.seconds;
  f.pushes = static_cast<double>(road.pushes() - pushes0) / f.seconds;
  road.latencies(f.c50, f.c99, f.p50, f.p99);
  f.failed = road.failedCalls() - failed0;
  return f;
}

PhaseFigures drive(Road& road, const std::string& engineUrl, int bus, int clients, double seconds,
                   const std::atomic<bool>* present = nullptr, bool awaitCommand = true) {
  road.beginPhase(clients, awaitCommand, present);
  const long commands0 = road.commands(), pushes0 = road.pushes(), failed0 = road.failedCalls();
  std::atomic<bool> stop{false};
  const std::string id = engine::testing::eventIdOfBus(bus);
  std::vector<std::thread> drivers;
  const double cpu0 = processCpuSeconds();
  const auto start = Clock::now();
  for (int d = 0; d < kDrivers; ++d)
    drivers.emplace_back([&, d] {
      int pair = 0;
      bool value = false;
      while (road.takePair(d, stop, pair, value))
        if (!sendEvent(engineUrl, id, pair, value)) road.callFailed(pair);
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop.store(true);
  for (auto& t : drivers) t.join();
  PhaseFigures f;
  f.label = "road";
  f.clients = clients;
  f.seconds = secondsSince(start);
  f.events = static_cast<double>(road.done()) / f.seconds;
  f.commands = static_cast<double>(road.commands() - commands0) / f.seconds;
  f.pushes = static_cast<double>(road.pushes() - pushes0) / f.seconds;
  road.latencies(f.c50, f.c99, f.p50, f.p99);
  f.failed = road.failedCalls() - failed0;
  f.idle = std::chrono::duration<double>(road.gaps()).count() / f.seconds;
  f.lost = road.drain(10s);
  f.cpuPerEvent = cpuPerEvent(cpu0, road);
  f.excluded = road.excluded();
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = argc > 1 ? std::atof(argv[1]) : 30.0;
  if (seconds <= 0) seconds = 30.0;
  const long startKb = bench::residentKb();

  Road road;
  Peer central;
  SetValue setValue(&central.server(), road);
  if (!central.listenAsCentral()) {
    std::fprintf(stderr, "no free port for the central\n");
    return 2;
  }
  central.start();
  std::vector<std::unique_ptr<Peer>> clients;
  std::vector<std::unique_ptr<SetVisuVal>> pushMethods;
  for (int c = 0; c < kMaxClients; ++c) {
    clients.push_back(std::make_unique<Peer>());
    pushMethods.push_back(std::make_unique<SetVisuVal>(&clients.back()->server(), road));
    if (!clients.back()->listen(0)) return 2;
    clients.back()->start();
  }

  // The reference: a bare call and a library call to a server of the same
  // library, one thread, before the engine runs.
  double bareRate = 0, clientRate = 0;
  Latencies twoBare;
  {
    Peer echoPeer;
    Echo echo(&echoPeer.server());
    if (!echoPeer.listen(0)) return 2;
    echoPeer.start();
    XmlRpcValue params;
    params[0] = 7;
    params[1] = "D1";
    std::string paramsXml;
    for (int i = 0; i < params.size(); ++i) paramsXml += "<param>" + params[i].toXml() + "</param>";
    const bench::BareCall bare(echoPeer.port(), bench::preparedRequest("echo", paramsXml, echoPeer.port()));
    const std::string url = "xmlrpc://127.0.0.1:" + std::to_string(echoPeer.port());
    bareRate = bench::callRate(1, 3, [&](int) { return bare.once(); });
    clientRate = bench::callRate(1, 3, [&](int) { return call(url, "echo", params).valid(); });
    // What an event's road needs at the least: the event call in, the
    // command call out.
    for (int i = 0; i < 200; ++i) {
      const auto t = Clock::now();
      bare.once();
      bare.once();
      twoBare.add(Clock::now() - t);
    }
  }

  engine::testing::TempFolder dir;
  engine::testing::RoadHouse house;
  house.pairs = kPairs;
  house.bus = central.port();
  dir.write("Strasse.KEX", engine::testing::makeRoadHouse(house));
  engine::EngineState state;
  std::atomic<bool> end{false};
  engine::Engine eng(state, end);
  std::atomic<int> exitCode{0};
  std::thread runner([&] { exitCode = eng.run({dir.file("Strasse.KEX"), dir.path() + "/", false}); });
  while (eng.serverPort() == 0 && exitCode.load() == 0) std::this_thread::sleep_for(10ms);
  const std::string engineUrl = "xmlrpc://127.0.0.1:" + std::to_string(eng.serverPort());
  if (!engineReady(engineUrl) || signOn(engineUrl, clients[0]->port()) < 0) {
    std::fprintf(stderr, "the engine did not start\n");
    end.store(true);
    runner.join();
    return 2;
  }
  const long engineKb = bench::residentKb();

  std::printf(
      "house: %d devices (%d switches with macros, %d lights); %d driving threads; "
      "bare call %.0f/s, XmlRpcClient call %.0f/s (1 thread, new connection each)\n",
      2 * kPairs, kPairs, kPairs, kDrivers, bareRate, clientRate);
  // Warm-up: the engine's and the allocator's working set.
  drive(road, engineUrl, house.bus, 1, 3);
  const long warmKb = bench::residentKb();
  const auto measured = Clock::now();

  // The phases compared are run in alternating rounds, so that a change
  // of the machine's load falls on both alike; each round takes SECONDS
  // divided by the rounds.
  const double round = seconds / kRounds;
  std::vector<PhaseFigures> figures;
  std::vector<double> one, eight;
  std::array<int, kMaxClients> slotOf{};
  // A sign-on refused (every slot held, one perhaps still by a client just
  // signed off) is asked again for up to 5 s; a client left without a slot
  // is named, since its events would never count as done.
  const auto signOnOthers = [&](int upTo) {
    for (int c = 1; c < upTo; ++c) {
      slotOf[c] = signOn(engineUrl, clients[c]->port());
      for (int i = 0; slotOf[c] < 0 && i < 50; ++i) {
        std::this_thread::sleep_for(100ms);
        slotOf[c] = signOn(engineUrl, clients[c]->port());
      }
      if (slotOf[c] < 0) std::fprintf(stderr, "client %d: no slot (sign-on refused for 5 s)\n", c);
    }
  };
  const auto signOffOthers = [&] {
    for (int c = 1; c < kMaxClients; ++c)
      if (slotOf[c] >= 0) signOff(engineUrl, slotOf[c]);
    slotOf.fill(-1);
  };
  figures.push_back(single(road, engineUrl, house.bus, 1, 200));
  for (int r = 0; r < kRounds; ++r) {
    figures.push_back(drive(road, engineUrl, house.bus, 1, round));
    one.push_back(figures.back().events);
    signOnOthers(kMaxClients);
    if (r == 0) figures.push_back(single(road, engineUrl, house.bus, kMaxClients, 200));
    figures.push_back(drive(road, engineUrl, house.bus, kMaxClients, round));
    eight.push_back(figures.back().events);
    signOffOthers();
  }

  // The fan-out: the same inbound rate, half of what the road takes with 8
  // clients (the lower of the two), to 1 client and to 8.
  const int fanRate = std::max(100, static_cast<int>(std::min(median(one), median(eight)) / 2 / 100) * 100);
  std::vector<double> fanOne, fanEight, fanOne99, fanEight99;
  for (int r = 0; r < kRounds; ++r) {
    figures.push_back(paced(road, engineUrl, house.bus, 1, round / 2, fanRate));
    figures.back().label = "fan-out";
    fanOne.push_back(figures.back().pushes);
    fanOne99.push_back(figures.back().e99);
    signOnOthers(kMaxClients);
    figures.push_back(paced(road, engineUrl, house.bus, kMaxClients, round / 2, fanRate));
    figures.back().label = "fan-out";
    fanEight.push_back(figures.back().pushes);
    fanEight99.push_back(figures.back().e99);
    signOffOthers();
  }

  // Seven clients, then the same seven with a frozen eighth, signed on again
  // as soon as its slot is dropped; its figures count the events sent and
  // done while it was signed on.
  signOnOthers(kMaxClients - 1);
  std::vector<double> sevenCmd, sevenPush, frozenCmd, frozenPush, sevenCpu, frozenCpu;
  std::vector<double> pacedCmd, pacedPush, pacedFrozenCmd, pacedFrozenPush;
  FrozenClient frozen;
  const auto withFrozen = [&](bool on, auto phase) {
    FrozenWatch watch(engineUrl, on ? frozen.port() : 0, slotOf[1]);
    PhaseFigures f = phase(on ? watch.present() : nullptr);
    watch.stop();
    if (on) {
      f.present = watch.presentShare();
      f.drops = watch.drops();
    }
    return f;
  };
  for (int r = 0; r < kRounds; ++r) {
    for (bool on : {false, true}) {
      figures.push_back(withFrozen(on, [&](const std::atomic<bool>* present) {
        return paced(road, engineUrl, house.bus, kMaxClients - 1, round / 2, kPacedRate, true, present);
      }));
      figures.back().label = on ? "paced+fr" : "paced";
      (on ? pacedFrozenCmd : pacedCmd).push_back(figures.back().c99);
      (on ? pacedFrozenPush : pacedPush).push_back(figures.back().p99);
      figures.push_back(withFrozen(on, [&](const std::atomic<bool>* present) {
        return drive(road, engineUrl, house.bus, kMaxClients - 1, round, present);
      }));
      if (on) figures.back().label = "+frozen";
      (on ? frozenCmd : sevenCmd).push_back(figures.back().c99);
      (on ? frozenPush : sevenPush).push_back(figures.back().p99);
      (on ? frozenCpu : sevenCpu).push_back(figures.back().cpuPerEvent);
    }
  }
  signOffOthers();
  // The frozen client's sender may still wait for its last push, up to the
  // push answer bound of 2 s; the slot's next client would wait behind it.
  std::this_thread::sleep_for(2500ms);

  // A central that answers and one that never does, in alternating rounds:
  // 8 clients, an event done once its pushes have arrived. After a hung
  // phase the central answers again and works off its queue before the
  // next phase.
  signOnOthers(kMaxClients);
  const std::string centralDestination = "127.0.0.1:" + std::to_string(central.port());
  // Each round paced (the p99 of each push) and driven at saturation, as
  // fast as the road takes the events (the pushes per second).
  std::vector<double> answeringPushes, hungPushes, answering99, hung99;
  long hungCommands = 0, saturatedLost = 0;
  const auto workOff = [&] {
    for (int i = 0; i < 600 && eng.pendingDeviceCalls(centralDestination) > 0; ++i)
      std::this_thread::sleep_for(50ms);
  };
  for (int r = 0; r < kRounds; ++r) {
    for (bool hung : {false, true}) {
      long commands0 = road.commands();
      central.setHung(hung);
      figures.push_back(paced(road, engineUrl, house.bus, kMaxClients, round / 2, kPacedRate, false));
      figures.back().label = hung ? "hung" : "answer";
      (hung ? hung99 : answering99).push_back(figures.back().e99);
      if (hung) hungCommands += road.commands() - commands0;
      central.setHung(false);
      workOff();
      commands0 = road.commands();
      central.setHung(hung);
      figures.push_back(drive(road, engineUrl, house.bus, kMaxClients, round / 2, nullptr, false));
      figures.back().label = hung ? "sat-hung" : "sat-ans";
      (hung ? hungPushes : answeringPushes).push_back(figures.back().pushes);
      if (!hung) saturatedLost += figures.back().failed + figures.back().lost;
      if (hung) hungCommands += road.commands() - commands0;
      central.setHung(false);
      workOff();
    }
  }
  signOffOthers();
  const long endKb = bench::residentKb();
  const double memorySeconds = secondsSince(measured);

  std::printf("two bare calls one after the other: p50 %.2f ms, p99 %.2f ms\n", twoBare.percentileMs(0.5),
              twoBare.percentileMs(0.99));
  std::printf("%-8s %-8s %9s %11s %13s %11s %9s %9s %9s %9s %9s %7s %6s %10s %s\n", "phase", "clients",
              "events/s", "setValue/s", "setvisuval/s", "outgoing/s", "cmd p50", "cmd p99", "push p50",
              "push p99", "each p99", "lost", "idle", "cpu/event", "frozen signed on");
  for (const PhaseFigures& f : figures) {
    std::string frozenText;
    if (f.label == "+frozen" || f.label == "paced+fr") {
      char share[32];
      std::snprintf(share, sizeof share, "%.1f%%", 100.0 * f.present);
      frozenText = std::string(share) + ", " + std::to_string(f.drops) + " drops, " +
                   std::to_string(f.excluded) + " events left out";
    }
    std::printf(
        "%-8s %-8d %9.0f %11.0f %13.0f %11.0f %7.1fms %7.1fms %7.1fms %7.1fms %7.1fms %7ld %5.0f%% %8.0fus "
        "%s\n",
        f.label.c_str(), f.clients, f.events, f.commands, f.pushes, f.commands + f.pushes, f.c50, f.c99,
        f.p50, f.p99, f.e99, f.failed + f.lost, 100.0 * f.idle, f.cpuPerEvent, frozenText.c_str());
  }
  const double m1 = median(one), m8 = median(eight);
  std::printf("medians of %d rounds: road 1 client %.0f events/s, 8 clients %.0f events/s (%.0f%%)\n",
              kRounds, m1, m8, m1 > 0 ? 100.0 * m8 / m1 : 0.0);
  const double f1 = median(fanOne), f8 = median(fanEight);
  std::printf(
      "medians of %d rounds, fan-out at %d events/s: 1 client %.0f pushes/s, 8 clients %.0f pushes/s "
      "(%.2fx of 1 client, 8x ideal: %.0f%%); each push p99 %.1f ms and %.1f ms\n",
      kRounds, fanRate, f1, f8, f1 > 0 ? f8 / f1 : 0.0, f1 > 0 ? 100.0 * f8 / (8 * f1) : 0.0,
      median(fanOne99), median(fanEight99));
  std::printf(
      "medians of %d rounds: 7 clients cmd p99 %.1f ms, push p99 %.1f ms; 7 + frozen cmd p99 %.1f ms "
      "(%+.1f), "
      "push p99 %.1f ms (%+.1f)\n",
      kRounds, median(sevenCmd), median(sevenPush), median(frozenCmd), median(frozenCmd) - median(sevenCmd),
      median(frozenPush), median(frozenPush) - median(sevenPush));
  std::printf(
      "medians of %d rounds: processor time per event, 7 clients %.0f us, 7 + frozen %.0f us (%+.1f%%)\n",
      kRounds, median(sevenCpu), median(frozenCpu),
      median(sevenCpu) > 0 ? 100.0 * (median(frozenCpu) / median(sevenCpu) - 1) : 0.0);
  std::printf(
      "medians of %d rounds, %d events/s: 7 clients cmd p99 %.1f ms, push p99 %.1f ms; 7 + frozen cmd p99 "
      "%.1f ms (%+.1f), push p99 %.1f ms (%+.1f)\n",
      kRounds, kPacedRate, median(pacedCmd), median(pacedPush), median(pacedFrozenCmd),
      median(pacedFrozenCmd) - median(pacedCmd), median(pacedFrozenPush),
      median(pacedFrozenPush) - median(pacedPush));
  const double ap = median(answeringPushes), hp = median(hungPushes);
  const double a99 = median(answering99), h99 = median(hung99);
  std::printf(
      "medians of %d rounds, 8 clients: at saturation answering central %.0f pushes/s (%ld lost), hung "
      "central %.0f pushes/s (%.0f%%); at %d events/s each push p99 %.1f ms answering, %.1f ms hung "
      "(%.2fx); %ld commands answered while hung\n",
      kRounds, ap, saturatedLost, hp, ap > 0 ? 100.0 * hp / ap : 0.0, kPacedRate, a99, h99,
      a99 > 0 ? h99 / a99 : 0.0, hungCommands);
  std::printf(
      "resident memory: %.1f MB before the engine, %.1f MB started, %.1f MB after warm-up, "
      "%.1f MB at the end (%.0f s later)\n",
      startKb / 1024.0, engineKb / 1024.0, warmKb / 1024.0, endKb / 1024.0, memorySeconds);

  end.store(true);
  runner.join();
  return 0;
}

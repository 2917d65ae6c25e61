// Messages per second end to end: QoS-0 publications from 4 clients through
// ShellyLink to a fake engine, against (a) Debian's mosquitto delivering the
// same publications to one subscriber and (b) plain XML-RPC calls from 4
// threads to the same fake engine, each thread keeping its connection as
// ShellyLink's lanes keep theirs. Each round takes SAMPLES of every case,
// the cases taking turns, and prints their medians. Targets: ShellyLink at
// least 60% of mosquitto's rate and 90% of the plain calls'.
//   shelly_bench [MESSAGES per client, default 20000] [ROUNDS, default 3]
//                [SAMPLES, default 3]
// A full house: 128 paho-mqtt devices (every slot) publishing once a second,
// each publication's way to the fake engine timed; none may be lost.
//   shelly_bench devices [SECONDS, default 60] [DEVICES, default 128]
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "links/shelly/MqttFramer.h"
#include "links/shelly/MqttPackets.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"

// Puts load on a message path and measures how much reaches a counter in this process, and how
// fast. main serves one CountEvents object from a background thread, then either runs the device
// case once or lets the three compared cases take turns, each giving a Figure. A compared case
// with a child process writes its configuration, waits for its port, starts the publishers and
// releases them only once the counter has settled. The event counter is shared, so runs follow one
// another and each run that uses it sets it to zero before its load.
extern char** environ;

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// Both the number of publishing connections and of plain-call threads, so the cases carry equal
// load: 20000 messages each make 80000 per sample.
constexpr int kClients = 4;

// The engine stand-in: counts "shellyevt" calls; with timing on, the value
// is a send time in microseconds of CLOCK_MONOTONIC, and its way is kept.
class CountEvents : public XmlRpc::XmlRpcServerMethod {
 public:
  // Handing the server to the base class registers the method there, so calls named "shellyevt"
  // reach execute.
  explicit CountEvents(XmlRpc::XmlRpcServer* s) : XmlRpcServerMethod("shellyevt", s) {}
  // Runs on the server thread while other threads read the results, hence the atomic counter and
  // the mutex around the times.
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override {
    if (params.size() == 4) ++count;
    if (timing && params.size() == 4 && params[3].getType() == XmlRpc::XmlRpcValue::TypeString) {
      // Subtracting a time taken in another process works because steady_clock reads the same
      // monotonic clock for all processes on a Linux machine.
      const long long sent = std::atoll(static_cast<std::string&>(params[3]).c_str());
      const long long now =
          std::chrono::duration_cast<std::chrono::microseconds>(Clock::now().time_since_epoch()).count();
      std::lock_guard<std::mutex> lock(mutex);
      waysUs.push_back(now - sent);
    }
    result = "";
  }
  std::atomic<long> count{0};
  // Switched on by runDevices before the devices start. It stays off in the comparison, where the
  // value is "on" or "off" and no time.
  bool timing = false;
  std::mutex mutex;
  std::vector<long long> waysUs;
};

// Binding with port 0 makes the kernel pick a free port, which getsockname reads back. The socket
// is closed before returning so that a child can bind the port; nothing reserves it in between.
int freePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

// Binds the source address before connecting, so the other side sees that address; its port stays
// 0 for the kernel to choose. The caller owns the returned descriptor; on failure the socket is
// already closed and the result is -1.
int connectFrom(const std::string& source, int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in from{}, to{};
  from.sin_family = to.sin_family = AF_INET;
  inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Tries to connect up to 250 times with 20 ms between tries, so a child has about five seconds to
// start listening. The probing connection is closed without sending a byte.
bool waitForPort(int port) {
  for (int i = 0; i < 250; ++i) {
    const int fd = connectFrom("127.0.0.1", port);
    if (fd >= 0) {
      close(fd);
      return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// send may take only part of the bytes, so the loop goes on from where it stopped. On an error it
// returns silently, and the missing messages show up as lost in the count.
void sendAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

// Gives only the two-byte length, high byte first, that MQTT puts before a string; the caller
// appends the text itself. "MQTT" gives the bytes 0 and 4.
std::string str(const std::string& s) {
  return {static_cast<char>(s.size() >> 8), static_cast<char>(s.size())};
}
// The length after the first byte covers the body alone, so the body must be complete before it is
// wrapped here.
std::string packet(int first, const std::string& body) {
  return std::string(1, static_cast<char>(first)) + links::shelly::remainingLengthBytes(body.size()) + body;
}
// A CONNECT for protocol level 4 (MQTT 3.1.1) with a clean session and a keep-alive of 0x003c, 60
// seconds. The keep-alive needs its explicit size of 2, since its first byte is zero and would end
// a plain literal.
std::string connectPacket(const std::string& id) {
  return packet(0x10, str("MQTT") + "MQTT" + "\x04\x02" + std::string("\x00\x3c", 2) + str(id) + id);
}
// First byte 0x30 means PUBLISH with QoS 0 and no retain flag. At QoS 0 no packet identifier
// stands between topic and payload.
std::string publishPacket(const std::string& topic, const std::string& payload) {
  return packet(0x30, str(topic) + topic + payload);
}

// Each client connects from its own loopback address, reads its CONNACK and
// sends its share of publications in large writes. It stays connected until
// `done`: closing with unread answers would reset the connection and lose
// what the broker has not read yet.
void publishFrom(int client, int port, int messages, const std::atomic<bool>& done) {
  const int fd = connectFrom("127.0.0." + std::to_string(client + 2), port);
  if (fd < 0) return;
  sendAll(fd, connectPacket("bench-" + std::to_string(client)));
  char connack[4];
  std::size_t got = 0;
  // TCP may hand over the four bytes in pieces, so reading goes on until all are there or the
  // connection ends.
  while (got < sizeof connack) {
    const ssize_t n = recv(fd, connack + got, sizeof connack - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  std::string batch;
  for (int i = 0; i < messages; ++i) {
    batch += publishPacket("shellies/bench-" + std::to_string(client) + "/relay/" + std::to_string(i % 4),
                           i % 2 ? "on" : "off");
    // A packet is 30 bytes with "on" and 31 with "off", so about 538 of them go out in one write.
    // The rest follows after the loop.
    if (batch.size() > 16384) {
      sendAll(fd, batch);
      batch.clear();
    }
  }
  sendAll(fd, batch);
  while (!done) std::this_thread::sleep_for(5ms);
  close(fd);
}

// A child process bound to a scope: the constructor spawns it, the destructor ends it and waits
// for it. The runs use an inner block so that the child is gone before its folder is removed.
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env) {
    // The given variables replace inherited ones of the same name.
    std::vector<std::string> all(env);
    for (char** e = environ; *e; ++e) {
      const std::string_view inherited(*e);
      // The name is compared with its "=" included, so a variable whose name merely begins the
      // same way is not dropped.
      const std::string_view name = inherited.substr(0, inherited.find('=') + 1);
      const bool given = std::any_of(env.begin(), env.end(), [&](const std::string& g) {
        return std::string_view(g).substr(0, g.find('=') + 1) == name;
      });
      if (!given) all.emplace_back(inherited);
    }
    // posix_spawnp wants null-terminated arrays of pointers. These point into argv and all, which
    // both outlive the call.
    std::vector<char*> a, e;
    for (auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
    a.push_back(nullptr);
    for (auto& s : all) e.push_back(const_cast<char*>(s.c_str()));
    e.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Discards the child's standard output, which would otherwise mix with the result table; its
    // error output still appears.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawnp(&pid_, a[0], &actions, nullptr, a.data(), e.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    // The check matters: kill with -1 would signal every process this user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Reaps the child and blocks until it has ended, so it takes no processor time from the next
      // sample.
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// Stays all zero when a case's program does not start, which sorts that sample lowest by rate.
struct Figure {
  double rate = 0;
  long delivered = 0;
  long sent = 0;
};

// Waits until the counter reaches want or stops moving for a second.
double waitForCount(const std::function<long()>& count, long want, Clock::time_point start) {
  // Starting at -1 makes the first look count as a change, so even a counter stuck at zero gets
  // its full second.
  long last = -1;
  auto lastChange = Clock::now();
  auto lastSeen = Clock::now();
  while (count() < want) {
    const long now = count();
    if (now != last) {
      last = now;
      lastChange = lastSeen = Clock::now();
    } else if (Clock::now() - lastChange > 1s) {
      // lastSeen keeps the time of the last change, so the idle second is not charged. If 79990 of
      // 80000 arrive within 2 s, the wait ends at about 3 s but returns about 2 s.
      break;
    }
    std::this_thread::sleep_for(1ms);
  }
  // The step that reaches want ends the loop before it is recorded there, so its time is taken
  // here.
  if (count() >= want) lastSeen = Clock::now();
  return std::chrono::duration<double>(lastSeen - start).count();
}

Figure runShellyLink(const std::string& bin, CountEvents& events, int enginePort, int messages) {
  const std::string dir =
      std::filesystem::temp_directory_path() / ("shelly-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir + "/Velmorandi");
  const int mqtt = freePort(), rpc = freePort();
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // child starts. QueueSize exceeds all messages of the sample: 81024 for 80000.
  std::ofstream(dir + "/Velmorandi/ShellyLink.ini")
      << "Port=" << mqtt << "\nRpcPort=" << rpc
      << "\nBind=127.0.0.1\nStartDelayMs=50\nQueueSize=" << kClients * messages + 1024 << "\nSendLanes=4\n";
  Figure f;
  {
    Child link({bin, "127.0.0.1:" + std::to_string(enginePort)}, {"XDG_CONFIG_HOME=" + dir});
    if (!link.started() || !waitForPort(mqtt)) {
      std::fprintf(stderr, "ShellyLink did not start\n");
      return f;
    }
    events.count = 0;
    std::atomic<bool> done{false};
    // The clock starts before the publishers, so their connecting and CONNACK wait are part of the
    // measured time.
    const auto start = Clock::now();
    std::vector<std::thread> pubs;
    for (int c = 0; c < kClients; ++c) pubs.emplace_back(publishFrom, c, mqtt, messages, std::cref(done));
    const double seconds = waitForCount([&] { return events.count.load(); }, kClients * messages, start);
    // Set only after the count has settled, because the publishers close their connections as soon
    // as they see it.
    done = true;
    for (auto& t : pubs) t.join();
    f.sent = kClients * messages;
    f.delivered = events.count;
    f.rate = f.delivered / seconds;
  }
  std::filesystem::remove_all(dir);
  return f;
}

Figure runMosquitto(int messages) {
  const std::string dir = std::filesystem::temp_directory_path() / ("mosq-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  const int port = freePort();
  std::ofstream(dir + "/mosquitto.conf") << "listener " << port
                                         << " 127.0.0.1\nallow_anonymous true\nmax_queued_messages 0\n"
                                            "persistence false\nlog_dest none\n";
  Figure f;
  {
    Child broker({"/usr/sbin/mosquitto", "-c", dir + "/mosquitto.conf"}, {});
    if (!broker.started() || !waitForPort(port)) {
      std::fprintf(stderr, "mosquitto did not start\n");
      return f;
    }
    const int sub = connectFrom("127.0.0.1", port);
    sendAll(sub, connectPacket("bench-sub"));
    // SUBSCRIBE with packet identifier 1 and a requested QoS of 0 for everything below
    // "shellies/". The explicit sizes keep the zero bytes.
    sendAll(sub, packet(0x82, std::string("\x00\x01", 2) + str("shellies/#") + "shellies/#" +
                                  std::string(1, '\0')));
    std::atomic<long> received{0};
    std::atomic<bool> stop{false};
    // CONNACK and SUBACK first, then count the publications.
    std::thread reader([&] {
      // Lives outside the loop because one read may end in the middle of a packet and the next one
      // continue it.
      links::shelly::MqttFramer framer(1 << 20);
      std::vector<links::shelly::MqttPacket> packets;
      char buf[65536];
      while (!stop) {
        pollfd p{sub, POLLIN, 0};
        // The 50 ms limit lets the loop notice stop when nothing more arrives.
        if (poll(&p, 1, 50) <= 0) continue;
        const ssize_t n = recv(sub, buf, sizeof buf, 0);
        if (n <= 0) break;
        packets.clear();
        framer.feed(buf, static_cast<std::size_t>(n), packets);
        long pubs = 0;
        // Type 3 is PUBLISH, so the answers to CONNECT and SUBSCRIBE do not count.
        for (auto& pk : packets) pubs += pk.type == 3;
        received += pubs;
      }
    });
    // Gives the subscription time to take effect; a QoS-0 publication sent before it would not be
    // delivered to this subscriber.
    std::this_thread::sleep_for(200ms);
    std::atomic<bool> done{false};
    const auto start = Clock::now();
    std::vector<std::thread> pubs;
    for (int c = 0; c < kClients; ++c) pubs.emplace_back(publishFrom, c, port, messages, std::cref(done));
    const double seconds = waitForCount([&] { return received.load(); }, kClients * messages, start);
    done = true;
    for (auto& t : pubs) t.join();
    stop = true;
    // The reader uses sub and the local counters by reference, so it has to end before the socket
    // is closed.
    reader.join();
    close(sub);
    f.sent = kClients * messages;
    f.delivered = received;
    f.rate = f.delivered / seconds;
  }
  std::filesystem::remove_all(dir);
  return f;
}

Figure runPlainCalls(CountEvents& events, int enginePort, int messages) {
  const std::string url = "xmlrpc://127.0.0.1:" + std::to_string(enginePort);
  events.count = 0;
  std::atomic<long> ok{0};
  const auto start = Clock::now();
  std::vector<std::thread> threads;
  for (int t = 0; t < kClients; ++t)
    threads.emplace_back([&, t] {
      // One client per thread, made outside the loop, so its connection can serve all calls of the
      // thread.
      XmlRpc::XmlRpcClient client(url.c_str());
      for (int i = 0; i < messages; ++i) {
        XmlRpc::XmlRpcValue params, result;
        // Assigning by index builds the array of four values that CountEvents counts.
        params[0] = "bench-" + std::to_string(t);
        params[1] = "relay/" + std::to_string(i % 4) + "/";
        params[2] = "S";
        params[3] = i % 2 ? "on" : "off";
        if (client.execute("shellyevt", params, result) && !client.isFault()) ++ok;
      }
    });
  // Each call returns only after its answer, so joining is enough here and no settling time is
  // needed.
  for (auto& t : threads) t.join();
  Figure f;
  f.sent = kClients * messages;
  f.delivered = events.count;
  f.rate = f.delivered / std::chrono::duration<double>(Clock::now() - start).count();
  return f;
}

// Every slot taken by a paho-mqtt device publishing once a second.
int runDevices(const std::string& bin, CountEvents& events, int enginePort, int seconds, int devices) {
  const std::string dir =
      std::filesystem::temp_directory_path() / ("shelly-devices-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir + "/Velmorandi");
  const int mqtt = freePort(), rpc = freePort();
  // Unlike the comparison, this sets neither QueueSize nor SendLanes, so ShellyLink runs with its
  // own values for them.
  std::ofstream(dir + "/Velmorandi/ShellyLink.ini")
      << "Port=" << mqtt << "\nRpcPort=" << rpc << "\nBind=127.0.0.1\nStartDelayMs=50\n";
  long sent = 0;
  {
    Child link({bin, "127.0.0.1:" + std::to_string(enginePort)}, {"XDG_CONFIG_HOME=" + dir});
    if (!link.started() || !waitForPort(mqtt)) {
      std::fprintf(stderr, "ShellyLink did not start\n");
      return 1;
    }
    events.count = 0;
    events.timing = true;
    const std::string script = std::string(ORV_SOURCE_DIR) + "/bench/shelly/Devices.py";
    const std::string command = "/usr/bin/python3 '" + script + "' " + std::to_string(mqtt) + " " +
                                std::to_string(devices) + " " + std::to_string(seconds);
    FILE* out = popen(command.c_str(), "r");
    char line[128];
    while (out && std::fgets(line, sizeof line, out))
      if (std::sscanf(line, "SENT %ld", &sent) == 1) break;
    // Waits for the script to end. Without a SENT line, sent stays 0 and the run counts as failed.
    if (out) pclose(out);
    // Only the waiting matters here, the returned time is dropped: late events get until the
    // counter has stood still for a second.
    waitForCount([&] { return events.count.load(); }, sent, Clock::now());
  }
  std::filesystem::remove_all(dir);
  std::vector<long long> ways;
  {
    // The server thread is still running, so the times are copied under the lock and sorted
    // outside it.
    std::lock_guard<std::mutex> lock(events.mutex);
    ways = events.waysUs;
  }
  std::sort(ways.begin(), ways.end());
  // Picks a value by rank and turns microseconds into milliseconds. With 7680 times, 0.99 takes
  // index 7603, and 1.0 would give 7680 and is capped to 7679, the largest.
  const auto at = [&](double q) {
    return ways.empty() ? 0.0
                        : ways[std::min(ways.size() - 1, static_cast<std::size_t>(q * ways.size()))] / 1000.0;
  };
  std::printf("%d devices x %d s, one QoS-0 publication a second each (paho-mqtt)\n", devices, seconds);
  std::printf("sent %ld, reached the engine %ld, lost %ld; way p50 %.2f ms, p99 %.2f ms, max %.2f ms\n", sent,
              events.count.load(), sent - events.count.load(), at(0.50), at(0.99), at(1.0));
  // The counts must match exactly, so extra events fail the run just as lost ones do.
  return sent > 0 && events.count.load() == sent ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "devices") {
    signal(SIGPIPE, SIG_IGN);
    XmlRpc::XmlRpcServer server;
    CountEvents events(&server);
    // Port 0 lets the kernel choose, so server.port() is valid only after this call.
    if (!server.bindAndListen(0, 100)) return 1;
    std::atomic<bool> stopServer{false};
    std::thread serverThread([&] {
      while (!stopServer) server.work(100);
    });
    const int status = runDevices(std::string(ORV_BIN_DIR) + "/ShellyLink", events, server.port(),
                                  argc > 2 ? std::max(1, std::atoi(argv[2])) : 60,
                                  argc > 3 ? std::clamp(std::atoi(argv[3]), 1, 128) : 128);
    stopServer = true;
    serverThread.join();
    return status;
  }
  // atoi gives 0 for text that is no number, so the lower bounds also catch that: "abc" means 100
  // messages here.
  const int messages = argc > 1 ? std::max(100, std::atoi(argv[1])) : 20000;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const int samples = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;
  signal(SIGPIPE, SIG_IGN);
  const std::string bin = std::string(ORV_BIN_DIR) + "/ShellyLink";

  XmlRpc::XmlRpcServer server;
  CountEvents events(&server);
  if (!server.bindAndListen(0, 100)) return 1;
  const int enginePort = server.port();
  std::atomic<bool> stopServer{false};
  std::thread serverThread([&] {
    while (!stopServer) server.work(100);
  });

  std::printf(
      "%d clients x %d QoS-0 messages, %d rounds of %d samples per case, interleaved; "
      "medians in messages per second end to end\n",
      kClients, messages, rounds, samples);
  std::printf("%-6s %12s %8s %12s %8s %12s %8s %8s %8s\n", "round", "ShellyLink", "lost", "mosquitto", "lost",
              "XML-RPC 4thr", "lost", ":mosq", ":plain");
  // The three cases take turns, each sample starting with the next case,
  // so that a load coming or going shares itself among them.
  enum { kLink, kMosquitto, kPlain, kCases };
  // Runs on across the rounds, so with a sample count not divisible by three the starting case
  // still keeps changing.
  int turn = 0;
  for (int r = 1; r <= rounds; ++r) {
    std::vector<Figure> taken[kCases];
    for (int s = 0; s < samples; ++s, ++turn)
      for (int k = 0; k < kCases; ++k) {
        // Turn 0 runs ShellyLink, mosquitto, plain; turn 1 runs mosquitto, plain, ShellyLink.
        // Every case gets one sample per turn.
        const int which = (turn + k) % kCases;
        taken[which].push_back(which == kLink        ? runShellyLink(bin, events, enginePort, messages)
                               : which == kMosquitto ? runMosquitto(messages)
                                                     : runPlainCalls(events, enginePort, messages));
      }
    Figure median[kCases];
    for (int k = 0; k < kCases; ++k) {
      std::vector<Figure>& v = taken[k];
      std::sort(v.begin(), v.end(), [](const Figure& a, const Figure& b) { return a.rate < b.rate; });
      // samples is at least 1, so the list is never empty; for an even number this is the upper of
      // the two middle ones.
      median[k] = v[v.size() / 2];
      median[k].delivered = median[k].sent;
      // Replaces the median sample's count with the lowest of all samples, so a loss in any single
      // one shows in the table.
      for (const Figure& f : v) median[k].delivered = std::min(median[k].delivered, f.delivered);
    }
    const Figure& link = median[kLink];
    const Figure& mosq = median[kMosquitto];
    const Figure& plain = median[kPlain];
    // A comparison case without a rate gives 0, which prints as a missed target instead of
    // dividing by zero.
    const double toMosq = mosq.rate > 0 ? link.rate / mosq.rate : 0.0;
    const double toPlain = plain.rate > 0 ? link.rate / plain.rate : 0.0;
    std::printf(
        "%-6d %12.0f %8ld %12.0f %8ld %12.0f %8ld %7.0f%% %7.0f%%  60%% of mosquitto %s, 90%% of plain %s\n",
        r, link.rate, link.sent - link.delivered, mosq.rate, mosq.sent - mosq.delivered, plain.rate,
        plain.sent - plain.delivered, 100.0 * toMosq, 100.0 * toPlain, toMosq >= 0.6 ? "met" : "missed",
        toPlain >= 0.9 ? "met" : "missed");
    // Shows each round as soon as it is done, even when the output goes to a pipe or file.
    std::fflush(stdout);
  }
  stopServer = true;
  serverThread.join();
  return 0;
}

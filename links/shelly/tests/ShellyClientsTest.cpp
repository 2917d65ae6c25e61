// The example house run by the real engine with ShellyLink beside it, its
// Shelly light played by real MQTT clients (paho-mqtt, mosquitto's clients)
// and raw loopback sockets: every case that switches the light is read
// back from the engine's history.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>

#include "links/core/tests/NetSupport.h"
#include "links/shelly/tests/MqttTestPackets.h"
#include "testsupport/Ports.h"
#include "testsupport/Programs.h"

namespace {

using namespace std::chrono_literals;
using namespace shellytest;

// A file that cannot be opened reads as an empty string, so polling the history before it exists
// simply finds no lines.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The search resumes one character after each hit, so overlapping matches count as well. The text
// sought should not be empty, since that would match at every position.
std::size_t count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Fragments of history lines, found by count() wherever they stand, so whatever comes before the
// first semicolon is ignored. The state word and number keep the two apart.
constexpr char kOn[] = ";FLURLICHT;an;(1);[2]";
constexpr char kOff[] = ";FLURLICHT;aus;(0);[2]";
constexpr char kTopic[] = "shellies/shelly1-AB12CD/relay/0";

// The house compiled once; each test runs its own engine and ShellyLink.
class ShellyClients : public ::testing::Test {
 protected:
  // A fatal failure inside start() only returns from start(), but GoogleTest then skips the test
  // body and still calls TearDown().
  void SetUp() override { start(""); }

  // Brings up a complete set in the fixture's directory: compile the house, run the engine, find
  // its port, then start the link with that port as its argument. The steps depend on each other
  // in this order. Extra settings are appended to the link's ini file, so each needs its own line
  // end.
  void start(const std::string& extraSettings) {
    std::string source = readFile(testsupport::sourceFile("examples/house/Act_File.$$$"));
    const std::string fixed = "HDWIP=127.0.0.1;127.0.0.1;2110";
    // Without this check a changed example file would make replace() throw on npos.
    ASSERT_NE(source.find(fixed), std::string::npos);
    // Port 0 lets the system choose a free port instead of the fixed 2110; the real number is
    // looked up from the process afterwards.
    source.replace(source.find(fixed), fixed.size(), "HDWIP=127.0.0.1;127.0.0.1;0");
    dir.write("Act_File.$$$", source);
    testsupport::Child compile(
        {testsupport::builtProgram("OVCompile"), dir.file("Act_File.$$$"), std::string(ORV_BIN_DIR) + "/"},
        {{}, dir.path()});
    ASSERT_EQ(compile.wait(60s), 0) << compile.err();
    // A missing listing reads as "" and fails here as a plain mismatch.
    ASSERT_EQ(readFile(dir.file("Act_File.LST")).substr(0, 7), "SUCCESS");
    engine = std::make_unique<testsupport::Child>(
        std::vector<std::string>{testsupport::builtProgram("Taskrunner"), "Act_File.KEX", "NOHDW"},
        testsupport::ChildOptions{{"ASAN_OPTIONS=detect_leaks=0"}, dir.path(), dir.file("engine.txt")});
    enginePort = testsupport::waitForListeningPort(engine->pid(), {}, 20s);
    ASSERT_GT(enginePort, 0) << readFile(dir.file("engine.txt"));
    dir.write("config/Velmorandi/ShellyLink.ini",
              "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n" + extraSettings);
    linktest::LinkPorts ports{linktest::LinkPorts::kAmbiguous};
    // Both of the link's ports are chosen by the system and must be told apart. The ambiguous
    // starting value makes the loop run at least once; an unclear result restarts the link, up to
    // five starts in all.
    for (int attempt = 0; attempt < 5 && ports.ambiguous(); ++attempt) {
      // Release the previous link first: make_unique would otherwise start the new process before
      // the assignment gave up the old one.
      link.reset();
      link = std::make_unique<testsupport::Child>(
          std::vector<std::string>{testsupport::builtProgram("ShellyLink"),
                                   "127.0.0.1:" + std::to_string(enginePort)},
          testsupport::ChildOptions{{"XDG_CONFIG_HOME=" + dir.file("config")}, "", dir.file("link.txt")});
      ports = linktest::waitForLinkPorts(link->pid());
    }
    mqttPort = ports.device;
    rpcPort = ports.rpc;
    ASSERT_GT(mqttPort, 0);
  }

  // Either pointer may still be null if start() stopped early. One test also calls this by hand
  // before starting a second set.
  void TearDown() override {
    if (link) link->terminate();
    if (engine) engine->terminate();
  }

  std::string history() { return readFile(dir.file("history.hst")); }
  std::string linkOutput() { return readFile(dir.file("link.txt")); }

  // Waits until the history holds the line n times.
  bool historyReaches(const std::string& line, std::size_t n, std::chrono::milliseconds wait = 5s) {
    const auto end = std::chrono::steady_clock::now() + wait;
    // Polls only while there are too few lines, so it returns as soon as the nth appears.
    while (count(history(), line) < n) {
      if (std::chrono::steady_clock::now() > end) return false;
      std::this_thread::sleep_for(20ms);
    }
    // One line too many is a failure as well: waiting for 1 and finding 2 returns false.
    return count(history(), line) == n;
  }

  // The light's state as the engine last wrote it, switched to the other.
  void switchAndSee(const std::function<void(const std::string& value)>& publish) {
    // The state follows from the line counts. With 2 "an" and 1 "aus" the light is on, so "off" is
    // published and a second "aus" awaited. With no lines yet it counts as off, and the first
    // value is "on".
    const std::string before = history();
    const bool nowOn = count(before, kOn) > count(before, kOff);
    const std::string line = nowOn ? kOff : kOn;
    const std::size_t had = count(before, line);
    publish(nowOn ? "off" : "on");
    EXPECT_TRUE(historyReaches(line, had + 1)) << history();
  }

  // Runs the Python client script with the MQTT port as first argument and returns the line
  // awaited by its prefix. Callers compare that line whole; the script must also exit with 0.
  std::string paho(const std::vector<std::string>& args, const std::string& prefix) {
    std::vector<std::string> argv = {testsupport::python(),
                                     testsupport::sourceFile("links/shelly/tests/ShellyClients.py"),
                                     std::to_string(mqttPort)};
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::Child script(argv);
    const std::string line = script.waitForLine(prefix, 15s);
    EXPECT_EQ(script.wait(10s), 0) << script.err();
    return line;
  }

  // Declared before the processes so that it is destroyed after them, as they keep files in it.
  testsupport::TempDir dir;
  std::unique_ptr<testsupport::Child> engine, link;
  int enginePort = 0, mqttPort = 0, rpcPort = 0;
};

TEST_F(ShellyClients, PahoAndMosquittoAtEveryQosSwitchTheLightOnce) {
  for (int qos = 0; qos <= 2; ++qos) {
    SCOPED_TRACE("paho qos " + std::to_string(qos));
    switchAndSee([&](const std::string& value) {
      EXPECT_EQ(paho({"publish", std::to_string(qos), value}, "PUBLISHED"),
                "PUBLISHED rc=0 qos=" + std::to_string(qos) + " done=True");
    });
  }
  for (int qos = 0; qos <= 2; ++qos) {
    SCOPED_TRACE("mosquitto_pub qos " + std::to_string(qos));
    switchAndSee([&](const std::string& value) {
      testsupport::Child pub({"mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(mqttPort), "-q",
                              std::to_string(qos), "-t", kTopic, "-m", value});
      EXPECT_EQ(pub.wait(5s), 0) << pub.err();
    });
  }
  // Each QoS 2 publication reached the engine once: six switches, six lines.
  const std::string h = history();
  // The sum also catches a duplicate line written after historyReaches() had already returned.
  EXPECT_EQ(count(h, kOn) + count(h, kOff), 6u) << h;
}

TEST_F(ShellyClients, UnsubscribeIsAcknowledged) {
  EXPECT_EQ(paho({"unsubscribe"}, "UNSUBSCRIBED"), "UNSUBSCRIBED rc=0 acked=True");
  // With -E mosquitto_sub exits once its subscriptions are acknowledged, so ending within the time
  // limit shows the broker answered.
  testsupport::Child sub({"mosquitto_sub", "-h", "127.0.0.1", "-p", std::to_string(mqttPort), "-t",
                          "shellies/#", "-U", "shellies/#", "-E"});
  EXPECT_EQ(sub.wait(5s), 0) << sub.err();
}

TEST_F(ShellyClients, Mqtt5IsRefusedWithItsReturnCodeAndNothingIsRead) {
  // paho reads return code 1 as MQTT 5's "unsupported protocol version" (132).
  EXPECT_EQ(paho({"v5"}, "V5"), "V5 rc=132 thread=True");
  testsupport::Child pub({"mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(mqttPort), "-V", "mqttv5",
                          "-D", "publish", "content-type", "text/plain", "-t", kTopic, "-m", "on"});
  EXPECT_NE(pub.wait(5s), 0);
  // An absent line cannot be waited for, so a wrongly accepted message gets this long to show
  // itself.
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(count(history(), "FLURLICHT"), 0u) << history();
  EXPECT_NE(linkOutput().find("Verbindung getrennt (MQTT-Version 5 nicht unterstuetzt), IP 127.0.0.1"),
            std::string::npos)
      << linkOutput();
}

// What a broker must not take never switches the light: the connection is
// closed with one line. mosquitto_pub sends the payload with a NUL from a
// file; the rest only a hostile client sends.
TEST_F(ShellyClients, PublicationsABrokerMustRefuseNeverSwitchTheLight) {
  using namespace std::string_literals;
  // The s suffix keeps all three bytes; a plain literal would be cut at the NUL. A command-line
  // argument could not carry it either.
  dir.write("nul-payload", "o\0n"s);
  testsupport::Child pub({"mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(mqttPort), "-t", kTopic,
                          "-f", dir.file("nul-payload")});
  pub.wait(5s);
  // Each row uses its own loopback address, which lets its log line be counted separately.
  struct Raw {
    std::string source;
    std::string bytes;
    std::string line;  // empty: closed without one
  };
  // Three of a kind: a fourth line would be held back by the throttle.
  const std::vector<Raw> raws = {
      {"127.0.0.2", connect() + publish("shellies/shelly1-AB12CD\0/relay/0"s, "on"), "ungueltiger Topic"},
      {"127.0.0.4", connect() + publish("shellies/shelly1-AB12CD/relay/+", "on"), "ungueltiger Topic"},
      {"127.0.0.5", connect() + publish("shellies/shelly1-AB12CD\xC3/relay/0", "on"), "ungueltiger Topic"},
      {"127.0.0.6", connect() + bytes({0xE0, 0x00}) + publish(kTopic, "on"), ""},
      {"127.0.0.7", connectAs("MQTX", 4, 60) + publish(kTopic, "on"), "unbekannter Protokollname"},
  };
  // The bad packet follows CONNECT in the same send. Byte 0xC3 opens a two-byte UTF-8 character
  // but a slash follows, and "+" is a wildcard not allowed in a published topic. The row with 0xE0
  // sends DISCONNECT first, so the publication after it must not count.
  for (const Raw& r : raws) {
    SCOPED_TRACE(r.source);
    linktest::Client device(mqttPort, r.source);
    ASSERT_TRUE(device.send(r.bytes));
    EXPECT_TRUE(device.closedByPeer());
  }
  std::this_thread::sleep_for(300ms);
  EXPECT_EQ(count(history(), "FLURLICHT"), 0u) << history();
  const std::string out = linkOutput();
  EXPECT_NE(out.find("Verbindung getrennt (ungueltige Nutzdaten), IP 127.0.0.1"), std::string::npos) << out;
  for (const Raw& r : raws) {
    const std::string line = "Verbindung getrennt (" + r.line + "), IP " + r.source;
    EXPECT_EQ(count(out, line), r.line.empty() ? 0u : 1u) << line << "\n" << out;
  }
  // The broker serves on.
  switchAndSee([&](const std::string& value) {
    testsupport::Child good(
        {"mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(mqttPort), "-t", kTopic, "-m", value});
    EXPECT_EQ(good.wait(5s), 0) << good.err();
  });
}

TEST_F(ShellyClients, SilentAndHalfFinishedConnectionsLoseTheirSlot) {
  linktest::Client silent(mqttPort, "127.0.0.2"), half(mqttPort, "127.0.0.3");
  ASSERT_TRUE(silent.send(connectAs("MQTT", 4, 1, "silent")));
  // CONNACK with return code 0: the connection is accepted.
  ASSERT_EQ(silent.receive(4), bytes({0x20, 0x02, 0x00, 0x00}));
  const auto since = std::chrono::steady_clock::now();
  // Keep-alive 1 s: closed after one and a half seconds of silence.
  EXPECT_TRUE(silent.closedByPeer(4s));
  const auto waited = std::chrono::steady_clock::now() - since;
  // The clock started only after CONNACK arrived, slightly later than the link's own, hence a
  // bound just below 1.5 s.
  EXPECT_GE(waited, 1400ms);
  EXPECT_LT(waited, 3s);
  // A packet of 200 bytes of which 10 arrive is given up after 10 s.
  ASSERT_TRUE(half.send(connectAs("MQTT", 4, 0, "half")));
  ASSERT_EQ(half.receive(4), bytes({0x20, 0x02, 0x00, 0x00}));
  // 164 bytes of payload make 200 in all: 3 of fixed header, 2 of topic length and 31 of topic.
  const std::string whole = publish(kTopic, std::string(164, 'x'));
  ASSERT_EQ(whole.size(), 200u);
  ASSERT_TRUE(half.send(whole.substr(0, 10)));
  // Still open after 8 s and closed within 4 more brackets the 10 s limit. Keep-alive 0 switches
  // that timer off, so it cannot be the cause.
  EXPECT_FALSE(half.closedByPeer(8s));
  EXPECT_TRUE(half.closedByPeer(4s));
  const std::string out = linkOutput();
  EXPECT_NE(out.find("Verbindung getrennt (Keep-Alive abgelaufen), IP 127.0.0.2"), std::string::npos) << out;
  EXPECT_NE(out.find("Verbindung getrennt (Paket unvollstaendig), IP 127.0.0.3"), std::string::npos) << out;
}

TEST_F(ShellyClients, APublishBeforeConnectIsNeverTaken) {
  for (bool password : {false, true}) {
    SCOPED_TRACE(password ? "with a password" : "without a password");
    if (password) {
      // Stop and release the first pair before start() creates another; the ports change with it.
      TearDown();
      link.reset();
      engine.reset();
      start("User=house\nPassword=pw\n");
    }
    linktest::Client early(mqttPort, "127.0.0.4");
    // QoS 1 with packet id 7 would earn a PUBACK if the message were taken.
    ASSERT_TRUE(early.send(publish(kTopic, "on", 1, 7)));
    EXPECT_EQ(early.receive(4, 500ms), "");  // no PUBACK
    EXPECT_TRUE(early.closedByPeer());
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(count(history(), "FLURLICHT"), 0u) << history();
  }
  // With the password given, the same client switches the light.
  const std::string user = "house", pw = "pw";
  linktest::Client device(mqttPort, "127.0.0.5");
  ASSERT_TRUE(device.send(connect("d", &user, &pw) + publish(kTopic, "on", 1, 7)));
  // CONNACK, then PUBACK carrying packet id 7.
  EXPECT_EQ(device.receive(8), bytes({0x20, 0x02, 0x00, 0x00, 0x40, 0x02, 0x00, 0x07}));
  EXPECT_TRUE(historyReaches(kOn, 1));
}

TEST_F(ShellyClients, EverySlotTakesADeviceAndThe129thIsRefused) {
  // Keeping the clients here holds their connections open, and with them the slots.
  std::vector<std::unique_ptr<linktest::Client>> devices;
  for (int i = 0; i < 128; ++i) {
    const std::string source = "127.0.1." + std::to_string(i + 1);
    devices.push_back(std::make_unique<linktest::Client>(mqttPort, source));
    ASSERT_TRUE(devices.back()->send(connect("dev" + std::to_string(i)))) << source;
    ASSERT_EQ(devices.back()->receive(4), bytes({0x20, 0x02, 0x00, 0x00})) << source;
  }
  linktest::Client extra(mqttPort, "127.0.2.1");
  EXPECT_TRUE(extra.closedByPeer());
  // The last device in still switches the light.
  ASSERT_TRUE(devices.back()->send(publish(kTopic, "on")));
  EXPECT_TRUE(historyReaches(kOn, 1));
  EXPECT_NE(linkOutput().find("Verbindung abgewiesen (alle Plaetze belegt), IP 127.0.2.1"),
            std::string::npos);
}

TEST_F(ShellyClients, ASecondClientFromOneAddressTakesTheSlotAndIsLoggedOnceAMinute) {
  // Three replacements in quick succession must leave a single log line.
  for (int round = 0; round < 3; ++round) {
    linktest::Client first(mqttPort, "127.0.0.6");
    ASSERT_TRUE(first.send(connect("first")));
    ASSERT_EQ(first.receive(4), bytes({0x20, 0x02, 0x00, 0x00}));
    linktest::Client second(mqttPort, "127.0.0.6");
    ASSERT_TRUE(second.send(connect("second")));
    ASSERT_EQ(second.receive(4), bytes({0x20, 0x02, 0x00, 0x00}));
    EXPECT_TRUE(first.closedByPeer());
  }
  EXPECT_EQ(count(linkOutput(), "Verbindung ersetzt (neue Verbindung von derselben IP), IP 127.0.0.6"), 1u)
      << linkOutput();
}

// The engine's and the link's XML-RPC servers answer what curl and raw
// clients send (xmlrpc/tests/HttpVariants.py).
TEST_F(ShellyClients, BothXmlRpcServersTakeTheHttpOfRealClients) {
  for (int port : {enginePort, rpcPort}) {
    SCOPED_TRACE(port == enginePort ? "Taskrunner" : "ShellyLink");
    testsupport::Child script(
        testsupport::pythonScript("xmlrpc/tests/HttpVariants.py", {std::to_string(port)}));
    EXPECT_EQ(script.wait(60s), 0) << script.out() << script.err();
  }
}

}  // namespace

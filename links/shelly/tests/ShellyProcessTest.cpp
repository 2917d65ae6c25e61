// The running program against the Python stand-in engine, Debian's
// mosquitto_pub, paho-mqtt and raw loopback clients.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "links/core/tests/NetSupport.h"
#include "links/shelly/tests/MqttTestPackets.h"
#include "links/shelly/tests/ShellyCases.h"

namespace {

using namespace std::chrono_literals;
using namespace shellytest;
using linktest::call;
using linktest::params;

std::string relayCall(const std::string& id, const std::string& value, const std::string& channel = "0") {
  return "shellyevt|string:" + id + "|string:relay/" + channel + "/|string:S|string:" + value;
}

class ShellyProcess : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }

  // Every run ends in order with status 0 (a sanitizer finding in the
  // program changes its status).
  void TearDown() override {
    // There is nothing to stop when start() ended at a failed check before it made a program.
    if (!program || program->pid() <= 0) return;
    command("ENDPGM");
    EXPECT_EQ(program->wait(std::chrono::seconds(5)), 0);
  }

  // host: the address the program listens on (extraSettings "Bind=").
  void start(std::vector<std::string> extraArgs, const std::string& extraSettings = "",
             const std::string& host = "127.0.0.1") {
    // command() connects to this address, so host has to name the one that a "Bind=" in
    // extraSettings sets. extraSettings is written behind the default lines, and its "Bind=" has
    // to win over the one already there.
    listenHost = host;
    ASSERT_GT(engine.port(), 0);
    // Port 0 for both: the program binds free ports, read back from it.
    dir.write("Velmorandi/ShellyLink.ini",
              "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n" + extraSettings);
    std::vector<std::string> argv = {testsupport::builtProgram("ShellyLink"), engine.hostPort()};
    argv.insert(argv.end(), extraArgs.begin(), extraArgs.end());
    linktest::LinkPorts ports{linktest::LinkPorts::kAmbiguous};
    // The initial value is ambiguous, so the loop runs at least once. When the two bound ports
    // cannot be told apart, a new start gets new ones, five starts at most. The reset() destroys
    // the old Child first; the assignment alone would build the new one beside it.
    for (int attempt = 0; attempt < 5 && ports.ambiguous(); ++attempt) {
      program.reset();
      program = std::make_unique<linktest::Child>(
          argv, linktest::ChildOptions{{"XDG_CONFIG_HOME=" + dir.path()}, "", dir.path() + "/out.txt"});
      ports = linktest::waitForLinkPorts(program->pid());
    }
    mqttPort = ports.device;
    rpcPort = ports.rpc;
    ASSERT_TRUE(linktest::listensOn(program->pid(), {mqttPort, rpcPort}, host));
  }

  void restart(std::vector<std::string> extraArgs, const std::string& extraSettings = "",
               const std::string& host = "127.0.0.1") {
    // The order matters: TearDown() still needs the old listenHost and rpcPort to send ENDPGM, and
    // start() overwrites both.
    TearDown();
    program.reset();
    start(std::move(extraArgs), extraSettings, host);
  }

  // Gives the first integer of the answer. The tests expect 1 for a word that is carried out, 0
  // for an unknown one and the number of connections for IFCOUNT.
  int command(const std::string& word) {
    return linktest::firstInt(call(rpcPort, "command", params({word}), listenHost));
  }

  std::string output() {
    std::ifstream in(dir.path() + "/out.txt");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  // No further call arrives within a short wait.
  void expectQuiet() {
    // waitFor() takes the calls it returns off the record, so a test fetches its expected calls
    // first. Whatever is left over or still arrives makes this check fail.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(engine.recorded(), std::vector<std::string>{});
  }

  // Members are destroyed in reverse order: the program goes before the folder with its settings
  // and output, and before the engine it calls.
  linktest::FakeEngine engine;
  linktest::TempDir dir;
  std::unique_ptr<linktest::Child> program;
  int mqttPort = 0, rpcPort = 0;
  std::string listenHost = "127.0.0.1";
};

TEST_F(ShellyProcess, MosquittoPubGivesExactlyTheShellyEvent) {
  linktest::Child pub({"/usr/bin/mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(mqttPort), "-t",
                       "shellies/shelly1-AB12/relay/0", "-m", "on"});
  EXPECT_EQ(pub.wait(5s), 0);
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{relayCall("shelly1-AB12", "on")});
  expectQuiet();
  EXPECT_NE(output().find("Neuer Client angemeldet. Index 0, IP 127.0.0.1"), std::string::npos);
}

// A Shelly 1PM's own temperature as mosquitto_pub sends the device's
// topics: Celsius and the overheating flag, not the Fahrenheit value.
TEST_F(ShellyProcess, ADevicesOwnTemperatureReachesTheEngine) {
  for (const auto& [topic, value] : std::vector<std::pair<std::string, std::string>>{
           {"temperature", "45.31"}, {"temperature_f", "113.56"}, {"overtemperature", "0"}}) {
    linktest::Child pub({"/usr/bin/mosquitto_pub", "-h", "127.0.0.1", "-p", std::to_string(mqttPort), "-t",
                         "shellies/shelly1pm-C3/" + topic, "-m", value});
    EXPECT_EQ(pub.wait(5s), 0);
  }
  // Three messages, two calls: temperature_f must give none, which expectQuiet() confirms. Sorting
  // makes the comparison independent of the order of arrival.
  std::vector<std::string> got = engine.waitFor(2);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::string>{
                     "shellyevt|string:shelly1pm-C3|string:overtemperature/|string:I|int:0",
                     "shellyevt|string:shelly1pm-C3|string:temperature/|string:F|double:45.31"}));
  expectQuiet();
}

TEST_F(ShellyProcess, EveryTableRowThroughRealPackets) {
  linktest::Client device(mqttPort);
  ASSERT_TRUE(device.send(connect()));
  // CONNACK: type 0x20, length 2, no session present, return code 0 for accepted.
  ASSERT_EQ(device.receive(4), bytes({0x20, 0x02, 0x00, 0x00}));
  std::vector<std::string> expected;
  for (const auto& c : shellyCases()) {
    ASSERT_TRUE(device.send(publish(c.topic, c.payload)));
    // The device id is the second topic level. In "shellies/shelly1-AB12/relay/0" the first '/' is
    // at 8, so a is 9; the next '/' is at 21, and the 12 characters between them are the id.
    const std::size_t a = c.topic.find('/') + 1;
    const std::string id = c.topic.substr(a, c.topic.find('/', a) - a);
    for (const auto& e : c.events) {
      const std::string value = e.type == 'I'   ? "int:" + e.value
                                : e.type == 'F' ? "double:" + e.value
                                                : "string:" + e.value;
      expected.push_back("shellyevt|string:" + id + "|string:" + e.key + "|string:" + std::string(1, e.type) +
                         "|" + value);
    }
  }
  // A row with an empty event list adds nothing to expected, so an unwanted call from it shows up
  // in the comparison or in expectQuiet().
  std::vector<std::string> got = engine.waitFor(expected.size());
  // Lanes keep each device's order; across devices it may differ.
  std::sort(got.begin(), got.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  expectQuiet();
}

TEST_F(ShellyProcess, PahoAndRawClientsGetTheExactAnswers) {
  linktest::Child script({testsupport::python(),
                          testsupport::sourceFile("links/shelly/tests/ShellyPahoClient.py"),
                          std::to_string(mqttPort)});
  EXPECT_EQ(script.waitForLine("PAHO", 10s), "PAHO rc=0 granted=[0] acked=True");
  // From here the script prints raw answers in hex. The SUBACK 90 03 0001 00 repeats packet
  // identifier 1 and grants QoS 0; the PINGRESP is d0 with length 0.
  EXPECT_EQ(script.waitForLine("CONNACK", 5s), "CONNACK 20020000");
  EXPECT_EQ(script.waitForLine("SUBACK", 5s), "SUBACK 9003000100");
  EXPECT_EQ(script.waitForLine("PINGRESP", 5s), "PINGRESP d000");
  EXPECT_EQ(script.wait(5s), 0);
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{relayCall("shelly1-PAHO", "on")});
}

TEST_F(ShellyProcess, InterleavedPublishersFromTwoAddressesKeepTheirDeviceIds) {
  linktest::Client a(mqttPort, "127.0.0.2"), b(mqttPort, "127.0.0.3");
  ASSERT_TRUE(a.connected() && b.connected());
  std::string pa = connect("dev-a"), pb = connect("dev-b");
  for (int i = 0; i < 5; ++i) {
    pa += publish("shellies/dev-a/relay/" + std::to_string(i), "on");
    pb += publish("shellies/dev-b/relay/" + std::to_string(i), "off");
  }
  // Blocks that end inside packets, sent in turns.
  for (std::size_t i = 0; i < pa.size() || i < pb.size(); i += 7) {
    // pb is longer ("off" against "on"), so each stream is checked on its own; substr() with a
    // start past the end would throw. The program has to put each connection's packets together
    // from such pieces without mixing the two.
    if (i < pa.size()) {
      ASSERT_TRUE(a.send(pa.substr(i, 7)));
    }
    if (i < pb.size()) {
      ASSERT_TRUE(b.send(pb.substr(i, 7)));
    }
    // The pause lets a block arrive by itself instead of being merged with the next one.
    std::this_thread::sleep_for(2ms);
  }
  std::vector<std::string> got = engine.waitFor(10), wantA, wantB, gotA, gotB;
  for (int i = 0; i < 5; ++i) {
    wantA.push_back(relayCall("dev-a", "on", std::to_string(i)));
    wantB.push_back(relayCall("dev-b", "off", std::to_string(i)));
  }
  // Only the order within one device is fixed. Calls of the two devices may come mixed, so they
  // are split before the comparison.
  for (const auto& line : got) (line.find("dev-a") != std::string::npos ? gotA : gotB).push_back(line);
  EXPECT_EQ(gotA, wantA);
  EXPECT_EQ(gotB, wantB);
}

TEST_F(ShellyProcess, AStatusPayloadOf300BytesIsFramedAndTheNextPacketRead) {
  std::string status =
      "{\"motion\":true,\"timestamp\":1700000000,\"active\":true,\"lux\":311,\"bat\":92,\"pad\":\"";
  // The opening is 78 bytes and the closing quote and brace take 2, so 220 'p' fill it up to 300.
  // From 128 bytes on, MQTT needs a second length byte: with 2 + 30 bytes for the topic the
  // remaining length is 332, sent as CC 02.
  status += std::string(300 - status.size() - 2, 'p') + "\"}";
  ASSERT_EQ(status.size(), 300u);
  linktest::Client device(mqttPort);
  ASSERT_TRUE(device.send(connect() + publish("shellies/shellymotion-7/status", status) +
                          publish("shellies/shellymotion-7/relay/0", "on") + bytes({0xC0, 0x00})));
  // The publishes get no answer of their own, so CONNACK and PINGRESP follow each other directly.
  // The PINGRESP shows that the stream was still in step after the long packet.
  EXPECT_EQ(device.receive(6), bytes({0x20, 0x02, 0x00, 0x00, 0xD0, 0x00}));
  std::vector<std::string> got = engine.waitFor(4);
  // timestamp, active and pad give no event. One device's calls come in sending order, so nothing
  // is sorted here.
  EXPECT_EQ(got, (std::vector<std::string>{
                     "shellyevt|string:shellymotion-7|string:motion|string:I|int:1",
                     "shellyevt|string:shellymotion-7|string:lux|string:I|int:311",
                     "shellyevt|string:shellymotion-7|string:bat|string:I|int:92",
                     relayCall("shellymotion-7", "on"),
                 }));
}

TEST_F(ShellyProcess, CommandWordsAnswerAndGateTheEvents) {
  EXPECT_EQ(command("IFCOUNT"), 0);
  linktest::Client a(mqttPort, "127.0.0.2"), b(mqttPort, "127.0.0.3");
  // IFCOUNT includes connections that have not sent a CONNECT yet; the pause gives the program
  // time to accept both.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(command("IFCOUNT"), 2);
  EXPECT_EQ(command("NONSENSE"), 0);
  EXPECT_EQ(command("STARTCFG"), 1);
  EXPECT_EQ(command("ENDCFG"), 1);
  // The init call has to be acknowledged but does not redirect the events: those below still reach
  // the engine named at program start.
  EXPECT_EQ(static_cast<int>(call(rpcPort, "init", params({"xmlrpc://127.0.0.1:1", ""}))[0]), 1);
  EXPECT_EQ(command("TRSTOPPED"), 1);
  // The relay message goes first on the same connection. If the closed gate let it through, it
  // would be recorded ahead of the motion event and the check would fail.
  ASSERT_TRUE(a.send(connect() + publish("shellies/dev-a/relay/0", "on") +
                     publish("shellies/dev-a/status", "{\"motion\":true}")));
  // Motion, lux and battery of a status object go in any case.
  EXPECT_EQ(engine.waitFor(1),
            std::vector<std::string>{"shellyevt|string:dev-a|string:motion|string:I|int:1"});
  EXPECT_EQ(command("TRACTIVE"), 1);
  // Only the new relay event is expected: the one dropped while the gate was closed is not sent
  // later.
  ASSERT_TRUE(b.send(connect() + publish("shellies/dev-b/relay/0", "off")));
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{relayCall("dev-b", "off")});
  // Paused periodic work does not stop the broker.
  EXPECT_EQ(command("STOP"), 1);
  ASSERT_TRUE(b.send(publish("shellies/dev-b/relay/1", "on")));
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{relayCall("dev-b", "on", "1")});
  EXPECT_EQ(command("START"), 1);
  EXPECT_EQ(command("REFRESH"), 1);
}

TEST_F(ShellyProcess, LearningModeStartsWithTheEngineGateClosed) {
  restart({"CFG"});
  linktest::Client a(mqttPort);
  ASSERT_TRUE(a.send(connect() + publish("shellies/dev-a/relay/0", "on") +
                     publish("shellies/dev-a/status", "{\"lux\":5}")));
  // A start with "CFG" acts like TRSTOPPED: the relay event is dropped although it was sent first,
  // and the lux value passes.
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{"shellyevt|string:dev-a|string:lux|string:I|int:5"});
  expectQuiet();
}

TEST_F(ShellyProcess, EndpgmAndSigtermEndWithinATurnWithStatusZero) {
  linktest::Client device(mqttPort);
  ASSERT_TRUE(device.send(connect()));
  ASSERT_EQ(device.receive(4).size(), 4u);
  // Taken before the call, so the 300 ms cover the XML-RPC round trip as well as the end of the
  // program. ENDPGM still has to be answered before the program goes.
  const auto asked = std::chrono::steady_clock::now();
  EXPECT_EQ(command("ENDPGM"), 1);
  EXPECT_EQ(program->wait(1s), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 300ms);
  EXPECT_TRUE(device.closedByPeer(100ms));

  restart({});
  linktest::Client again(mqttPort);
  // This client waits for no answer, so the pause gives the program time to accept it before the
  // signal arrives.
  std::this_thread::sleep_for(50ms);
  const auto signalled = std::chrono::steady_clock::now();
  program->signal(SIGTERM);
  EXPECT_EQ(program->wait(1s), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - signalled, 300ms);
  EXPECT_TRUE(again.closedByPeer(100ms));
}

TEST_F(ShellyProcess, GarbageOrAHugeLengthDropsThatPublisherOnly) {
  linktest::Client garbage(mqttPort, "127.0.0.2"), huge(mqttPort, "127.0.0.3"), good(mqttPort, "127.0.0.4");
  ASSERT_TRUE(good.send(connect()));
  ASSERT_EQ(good.receive(4), bytes({0x20, 0x02, 0x00, 0x00}));
  ASSERT_TRUE(garbage.send("GET / HTTP/1.1\r\n\r\n"));
  // A PUBLISH header with the largest length MQTT can express, 268,435,455 bytes, and nothing
  // behind it. The program has to refuse on the length alone instead of waiting for the body.
  ASSERT_TRUE(huge.send(bytes({0x30, 0xFF, 0xFF, 0xFF, 0x7F})));
  EXPECT_TRUE(garbage.closedByPeer());
  EXPECT_TRUE(huge.closedByPeer());
  ASSERT_TRUE(good.send(publish("shellies/dev-c/relay/0", "on")));
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{relayCall("dev-c", "on")});
  // The log texts are compared literally, so a change of the program's wording has to be made here
  // too.
  const std::string out = output();
  EXPECT_NE(out.find("Verbindung getrennt (fehlerhaftes Paket), IP 127.0.0.2"), std::string::npos);
  EXPECT_NE(out.find("Verbindung getrennt (Paket zu gross), IP 127.0.0.3"), std::string::npos);
}

TEST_F(ShellyProcess, ASlowEngineDoesNotStopTheBroker) {
  engine.setDelay(300);
  linktest::Client device(mqttPort);
  std::string burst = connect();
  for (int i = 0; i < 5; ++i) burst += publish("shellies/dev-s/relay/" + std::to_string(i), "on");
  ASSERT_TRUE(device.send(burst));
  // Gives the program time to take in the burst, so the ping meets a broker whose engine calls are
  // still waiting.
  std::this_thread::sleep_for(50ms);
  const auto asked = std::chrono::steady_clock::now();
  ASSERT_TRUE(device.send(bytes({0xC0, 0x00})));
  EXPECT_EQ(device.receive(6), bytes({0x20, 0x02, 0x00, 0x00, 0xD0, 0x00}));
  // The ping goes out about 50 ms into a first call of 300 ms. An answer held back by the engine
  // would take about 250 ms more and miss this limit.
  EXPECT_LT(std::chrono::steady_clock::now() - asked, 150ms);
  // Five delayed calls in a row take about 1.5 s, hence the longer wait.
  const auto got = engine.waitFor(5, 5s);
  ASSERT_EQ(got.size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(got[i], relayCall("dev-s", "on", std::to_string(i)));
}

TEST_F(ShellyProcess, CredentialsWhenSetAndRefusedNetworks) {
  restart({}, "User=house\nPassword=pw\nNetworks=127.0.0.1/32\n");
  const std::string user = "house", good = "pw", bad = "nope";
  linktest::Client wrong(mqttPort);
  ASSERT_TRUE(wrong.send(connect("x", &user, &bad)));
  // Return code 4 is MQTT's "bad user name or password"; the connection must be closed after it.
  EXPECT_EQ(wrong.receive(4), bytes({0x20, 0x02, 0x00, 0x04}));
  EXPECT_TRUE(wrong.closedByPeer());
  linktest::Client outside(mqttPort, "127.0.0.9");
  EXPECT_TRUE(outside.closedByPeer());
  linktest::Client right(mqttPort);
  ASSERT_TRUE(right.send(connect("y", &user, &good) + publish("shellies/dev-d/relay/0", "on")));
  EXPECT_EQ(right.receive(4), bytes({0x20, 0x02, 0x00, 0x00}));
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{relayCall("dev-d", "on")});
}

TEST_F(ShellyProcess, ABusyPublisherGetsAFewConnectionLinesNotOnePerConnection) {
  for (int i = 0; i < 40; ++i) {
    // The client is destroyed at the end of each pass, so every pass makes a new connection.
    linktest::Client publisher(mqttPort);
    ASSERT_TRUE(publisher.send(connect() + publish("shellies/busy-1/relay/0", i % 2 ? "on" : "off")));
  }
  // The last publisher's event means every connection before it was taken.
  linktest::Client last(mqttPort, "127.0.0.7");
  ASSERT_TRUE(last.send(connect() + publish("shellies/busy-2/relay/0", "on")));
  std::vector<std::string> got;
  // The busy-1 calls arrive in between, so everything is collected until the busy-2 call shows up,
  // for at most 200 waits of 50 ms, about 10 s.
  for (int i = 0; i < 200 && std::find(got.begin(), got.end(), relayCall("busy-2", "on")) == got.end(); ++i)
    for (auto& line : engine.waitFor(1, 50ms)) got.push_back(line);
  ASSERT_NE(std::find(got.begin(), got.end(), relayCall("busy-2", "on")), got.end());
  const std::string out = output();
  std::size_t lines = 0;
  for (std::size_t at = out.find("Neuer Client angemeldet."); at != std::string::npos;
       at = out.find("Neuer Client angemeldet.", at + 1))
    ++lines;
  EXPECT_EQ(lines, 3u) << out;
  EXPECT_EQ(out.find("IP 127.0.0.7"), std::string::npos);
}

TEST_F(ShellyProcess, TheXmlRpcPortListensOnTheBindAddressLikeTheMqttPort) {
  restart({}, "Bind=127.0.0.2\n", "127.0.0.2");
  EXPECT_EQ(command("IFCOUNT"), 0);
  // Read from the socket table: a connection to 127.0.0.1 could reach
  // another process's socket of the same number.
  EXPECT_EQ(testsupport::listeningAddresses(program->pid()), std::set<std::string>{"127.0.0.2"});
}

// A host of the LAN that is neither the engine's nor listed in CommandHosts
// cannot end the program or change its state.
TEST_F(ShellyProcess, ControlCallsFromAnotherHostAreRefusedUnlessItIsACommandHost) {
  const std::string lan = linktest::nonLoopbackAddress();
  if (lan.empty()) GTEST_SKIP() << "no IPv4 address outside loopback";
  const std::string network = lan + "/32";
  // Networks admits the LAN address for MQTT. That alone does not allow it to send commands, which
  // is what the next calls show.
  restart({}, "Bind=" + lan + "\nNetworks=" + network + "\n", lan);
  EXPECT_EQ(linktest::firstInt(linktest::callFrom(lan, lan, rpcPort, "command", params({"ENDPGM"}))), -999);
  EXPECT_EQ(linktest::firstInt(linktest::callFrom(lan, lan, rpcPort, "command", params({"TRSTOPPED"}))),
            -999);
  // -1 means the program was still running after 200 ms, so the refused ENDPGM had no effect.
  EXPECT_EQ(program->wait(200ms), -1);
  // The gate stayed open: events still reach the engine.
  linktest::Client device(mqttPort, lan, lan);
  ASSERT_TRUE(device.send(connect() + publish("shellies/dev-l/relay/0", "on")));
  EXPECT_EQ(engine.waitFor(1), std::vector<std::string>{relayCall("dev-l", "on")});
  // Its own "ENDPGM" would be refused too: the end comes by signal.
  program->signal(SIGTERM);
  EXPECT_EQ(program->wait(2s), 0);

  // The same caller is now listed in CommandHosts and gets real answers, so the refusals above
  // came from its address and not from the way of calling.
  restart({}, "Bind=" + lan + "\nCommandHosts=" + lan + "\n", lan);
  EXPECT_EQ(linktest::firstInt(linktest::callFrom(lan, lan, rpcPort, "command", params({"IFCOUNT"}))), 0);
  EXPECT_EQ(linktest::firstInt(linktest::callFrom(lan, lan, rpcPort, "command", params({"ENDPGM"}))), 1);
  EXPECT_EQ(program->wait(2s), 0);
}

}  // namespace

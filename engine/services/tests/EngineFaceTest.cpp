// The running engine as outside clients see it: Python's XML-RPC client
// against the example house, and hostile clients while a well-behaved one
// keeps calling.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "engine/taskrunner/tests/TempFolder.h"
#include "testsupport/Ports.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using engine::testing::TempFolder;
using namespace std::chrono_literals;

const std::string kBin = ORV_BIN_DIR;
// Under the sanitizers the engine's resident memory is the sanitizer's, and
// the sanitizer's own checks need descriptors that the exhaustion attack
// takes away.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
constexpr bool kSanitized = __has_feature(address_sanitizer);
#else
constexpr bool kSanitized = false;
#endif
const std::string kScripts = std::string(ORV_SOURCE_DIR) + "/engine/services/tests/";

void replaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

// The example house with two views and the extra "@Config" lines, compiled
// into dir; its server takes a free port (port 0).
void compileHouse(const TempFolder& dir, const std::string& config = {}) {
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/examples/house/Act_File.$$$", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  std::string source = s.str();
  replaceOnce(source, "HDWIP=127.0.0.1;127.0.0.1;2110", "HDWIP=127.0.0.1;127.0.0.1;0\r\n" + config);
  replaceOnce(source, "@Init\r\n",
              "@Init\r\nView=Erdgeschoss;0;0;800;600;eg.jpg;0\r\nView=Keller;0;0;800;600;kg.jpg;0\r\n");
  dir.write("Act_File.$$$", source);
  peer::ChildProcess compiler({kBin + "/OVCompile", dir.file("Act_File.$$$"), ORV_LANG_DIR});
  ASSERT_EQ(compiler.wait(30000), 0) << compiler.err();
  ASSERT_EQ(dir.read("Act_File.LST").rfind("SUCCESS", 0), 0u);
}

// The lines joined by CR LF, compiled into dir.
void compileLines(const TempFolder& dir, const std::vector<std::string>& lines) {
  std::string source;
  for (const std::string& l : lines) source += l + "\r\n";
  dir.write("Act_File.$$$", source);
  peer::ChildProcess compiler({kBin + "/OVCompile", dir.file("Act_File.$$$"), ORV_LANG_DIR});
  ASSERT_EQ(compiler.wait(30000), 0) << compiler.err();
  ASSERT_EQ(dir.read("Act_File.LST").rfind("SUCCESS", 0), 0u) << dir.read("Act_File.LST");
}

// The first string of the answer to one call; "" when it failed.
std::string callText(int port, const char* method, XmlRpc::XmlRpcValue params) {
  XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str());
  XmlRpc::XmlRpcValue result;
  if (!client.execute(method, params, result) || client.isFault()) return "";
  if (result.getType() == XmlRpc::XmlRpcValue::TypeArray && result.size() > 0) result = result[0];
  return result.getType() == XmlRpc::XmlRpcValue::TypeString ? static_cast<std::string>(result) : "";
}

// Taskrunner NOHDW in dir, with at most files descriptors; port is the one
// its server bound, read back from the process.
std::unique_ptr<peer::ChildProcess> startEngine(const TempFolder& dir, int& port, int files = 1024) {
  auto engine = std::make_unique<peer::ChildProcess>(
      std::vector<std::string>{"/bin/sh", "-c",
                               "cd '" + dir.path() + "' && exec prlimit --nofile=" + std::to_string(files) +
                                   " '" + kBin + "/Taskrunner' Act_File.KEX NOHDW"});
  port = testsupport::waitForListeningPort(engine->pid(), {}, 5s);
  if (port > 0 && testsupport::waitForPort(port, 5s)) return engine;
  ADD_FAILURE() << "engine does not listen: " << engine->err();
  return engine;
}

std::size_t lineCount(const std::string& text) {
  std::size_t n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(EngineFace, PythonClientGetsTheDesignedAnswers) {
  TempFolder dir;
  compileHouse(dir);
  int port = -1;
  auto engine = startEngine(dir, port);
  peer::ChildProcess client({ORV_PYTHON, kScripts + "engine_face.py", std::to_string(port)});
  EXPECT_EQ(client.wait(60000), 0) << client.out() << client.err() << engine->err();
  // The script ends with command 300: the ordered end.
  EXPECT_EQ(engine->wait(15000), 1) << engine->err();
  EXPECT_NE(dir.read("syslog.txt").find("SLE - Ende Ausf\xFChrung"), std::string::npos);
}

TEST(EngineFace, CallersOutsideTheAcceptedNetworksAreClosedUnanswered) {
  struct Case {
    const char* config;
    bool answered;
    const char* line;
  } cases[] = {
      {"RPCNETS=10.0.0.0/8", false, "Verbindung von 127.0.0.1 abgewiesen (kein zugelassenes Netz)"},
      {"RPCNETS=127.0.0.1/32;10.0.0.0/8", true, ""},
      {"RPCNETS=127.0.0/8", true, "server setting not used, defaults kept: RPCNETS"},
      {"RPCCONN=2", true, "server setting not used, defaults kept: RPCCONN=2"},
      {"RPCBIND=127.0.0.1", true, ""},
      {"RPCBIND=localhost", true, "server setting not used, defaults kept: RPCBIND=localhost"},
  };
  for (const Case& c : cases) {
    TempFolder dir;
    compileHouse(dir, std::string(c.config) + "\r\n");
    int port = -1;
    auto engine = startEngine(dir, port);
    peer::RawSocket socket(port);
    ASSERT_TRUE(socket.send(
        peer::httpPost(peer::methodCall("comtaskrunner", "<param><value><i4>99</i4></value></param>"))));
    const std::string answer = socket.receiveHttpAnswer();
    EXPECT_EQ(answer.find("<i4>100</i4>") != std::string::npos, c.answered) << c.config << answer;
    engine->terminate();
    EXPECT_NE(engine->err().find(c.line), std::string::npos) << c.config << engine->err();
  }
}

// Figures of engine_attack.py: "key=value" items on one line.
std::map<std::string, double> figures(const std::string& line) {
  std::map<std::string, double> out;
  std::istringstream in(line);
  std::string item;
  while (in >> item) {
    const std::size_t eq = item.find('=');
    if (eq != std::string::npos) out[item.substr(0, eq)] = std::stod(item.substr(eq + 1));
  }
  return out;
}

TEST(EngineFace, UnderEachAttackAWellBehavedClientKeepsGettingAnswers) {
  struct Attack {
    const char* name;
    int files;     // descriptors of the engine
    double bound;  // seconds a call of the well-behaved client may take
  } attacks[] = {{"slow", 1024, 1.0},
                 {"fds", 64, 1.0},
                 {"bodies", 1024, 1.0},
                 // 2,000 connections at once overflow the listen queue of
                 // 100: a caller whose connect falls into a full queue is
                 // answered after the kernel's repeat of its connect (1 s).
                 {"burst", 1024, 2.0}};
  for (const Attack& a : attacks) {
    if (kSanitized && a.files < 1024) continue;
    TempFolder dir;
    compileHouse(dir);
    int port = -1;
    auto engine = startEngine(dir, port, a.files);
    const std::size_t linesBefore = lineCount(engine->err());
    peer::ChildProcess attacker({ORV_PYTHON, kScripts + "engine_attack.py", std::to_string(port),
                                 std::to_string(engine->pid()), a.name, "6", std::to_string(a.bound)});
    ASSERT_EQ(attacker.wait(90000), 0) << a.name << attacker.err();
    const std::string line = attacker.out();
    std::printf("%s: %s", a.name, line.c_str());
    std::map<std::string, double> f = figures(line);
    EXPECT_GE(f["calls"], 5) << a.name;
    EXPECT_EQ(f["failures"], 0) << a.name << line;
    EXPECT_LT(f["slowest"], a.bound) << a.name;
    if (!kSanitized) {
      EXPECT_LT(f["rss_peak"], 100.0) << a.name;
      EXPECT_LE(f["rss_after"], f["rss_before"] + 20.0) << a.name;
    }
    EXPECT_LE(f["fds_after"], f["fds_before"] + 5) << a.name;
    const std::string log = engine->err();
    EXPECT_LE(lineCount(log) - linesBefore, 10u) << a.name << log;
  }
}

// A German two-state object bound to a Shelly relay whose device states
// are the relay's words: "on" and "off" switch it.
TEST(EngineFace, ShellyRelayEventsSwitchAGermanTwoStateObject) {
  TempFolder dir;
  int port = -1;
  compileLines(dir, {".",
                     "QUENTA",
                     "@Config",
                     "VER=3;Relaistest;17.12.2026 / 12:00:00;0;4.1 / 210616",
                     "HDWIP=127.0.0.1;127.0.0.1;0",
                     "@Init",
                     "@TYPEDEF",
                     "Schalter;1Z:aus;2Z:an;MAX=2",
                     "@Object=Steckdose",
                     "OK=U",
                     "OTI=Schalter;1Z:aus;2Z:an",
                     "OT=Schalter",
                     "MAV=2",
                     "SV=0",
                     "ON=1",
                     "#CREATE",
                     "@HDW",
                     "II=0",
                     "AD=shelly1-A1",
                     "ADO=127.0.0.1",
                     "AT=1",
                     "HD=0",
                     "ND=1",
                     "DS=2&off&on",
                     "VK=relay/0/",
                     "XT=4",
                     "SY=20000",
                     "BT=20000",
                     "DI=0",
                     "@C"});
  auto engine = startEngine(dir, port);
  // The start line names the port it was given.
  EXPECT_EQ(engine->err().rfind("Taskrunner: program file Act_File.KEX, port 0, NOHDW\n", 0), 0u)
      << engine->err();
  auto value = [&] {
    XmlRpc::XmlRpcValue p;
    p[0] = 0;
    p[1] = "STECKDOSE";
    return callText(port, "getvarbyname", p);
  };
  auto waitFor = [&](const std::string& want) {
    for (int i = 0; i < 200 && value() != want; ++i) std::this_thread::sleep_for(20ms);
    return value();
  };
  EXPECT_EQ(waitFor("STECKDOSE=aus"), "STECKDOSE=aus");
  for (const char* state : {"on", "off", "on"}) {
    XmlRpc::XmlRpcValue p;
    p[0] = "shelly1-A1";
    p[1] = "relay/0/";
    p[2] = "S";
    p[3] = state;
    callText(port, "shellyevt", p);
    const std::string want = std::string("STECKDOSE=") + (state[1] == 'n' ? "an" : "aus");
    EXPECT_EQ(waitFor(want), want) << state << engine->err();
  }
  engine->terminate();
}

// Resident kilobytes of a process; -1 when unknown.
long residentKb(int pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// A "system.multicall" of calls times "getvaridx" ["TAKTE"], sent on a
// connection of its own; the HTTP answer.
std::string multicall(int port, int calls) {
  const std::string entry =
      "<value><struct><member><name>methodName</name><value>getvaridx</value></member><member><name>params</"
      "name>"
      "<value><array><data><value>TAKTE</value></data></array></value></member></struct></value>";
  std::string list;
  list.reserve(entry.size() * static_cast<std::size_t>(calls));
  for (int i = 0; i < calls; ++i) list += entry;
  peer::RawSocket socket(port);
  if (!socket.send(peer::httpPost(peer::methodCall(
          "system.multicall", "<param><value><array><data>" + list + "</data></array></value></param>"))))
    return "";
  return socket.receiveHttpAnswer(30000);
}

// Over its bound a multicall is answered with a fault; the memory of a
// long one goes back once it is answered.
TEST(EngineFace, LongMulticallsGetAFaultAndGiveTheirMemoryBack) {
  TempFolder dir;
  compileHouse(dir);
  int port = -1;
  auto engine = startEngine(dir, port);
  const std::string refused = multicall(port, 5000);
  EXPECT_NE(refused.find("<name>faultCode</name>"), std::string::npos) << refused.substr(0, 400);
  EXPECT_NE(refused.find("system.multicall: 5000 calls, more than the limit of 4096"), std::string::npos)
      << refused.substr(0, 400);
  const std::string taken = multicall(port, 4096);
  EXPECT_EQ(taken.find("faultCode"), std::string::npos) << taken.substr(0, 400);
  std::size_t answers = 0;
  for (std::size_t at = taken.find("<array><data>"); at != std::string::npos;
       at = taken.find("<array><data>", at + 1))
    ++answers;
  EXPECT_EQ(answers, 1u + 2 * 4096);  // the list; per call the answer and the method's array

  const long before = residentKb(engine->pid());
  ASSERT_GT(before, 0);
  long peak = before;
  for (int calls : {20000, 4096, 20000}) {
    const std::string answer = multicall(port, calls);
    EXPECT_NE(answer.rfind("HTTP/1.1 200 OK", 0), std::string::npos) << calls;
    peak = std::max(peak, residentKb(engine->pid()));
  }
  const long after = residentKb(engine->pid());
  std::printf("resident kB before %ld, after %ld\n", before, after);
  if (!kSanitized) EXPECT_LE(after, before + 4096) << "peak " << peak;
  engine->terminate();
}

// "RPCBIND=" keeps the server on one address: on 127.0.0.2 it answers
// there and nowhere else.
TEST(EngineFace, TheServerListensOnItsBindAddressOnly) {
  TempFolder dir;
  compileHouse(dir, "RPCBIND=127.0.0.2\r\n");
  // With hardware: the central of the house is not there.
  peer::ChildProcess engine(
      {"/bin/sh", "-c", "cd '" + dir.path() + "' && exec '" + kBin + "/Taskrunner' Act_File.KEX"});
  // Port 0: the server binds a free port on its address, read back from it.
  const int port = testsupport::waitForListeningPort(engine.pid(), {}, 10s, "127.0.0.2");
  ASSERT_GT(port, 0) << engine.err();
  const std::string bound = "xmlrpc://127.0.0.2:" + std::to_string(port);
  XmlRpc::XmlRpcValue params, result;
  params[0] = 99;
  bool answered = false;
  for (int i = 0; i < 100 && !answered; ++i) {
    XmlRpc::XmlRpcClient client(bound.c_str());
    answered = client.execute("comtaskrunner", params, result) && !client.isFault();
    if (!answered) std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(answered) << engine.err();
  EXPECT_EQ(engine.err().rfind("Taskrunner: program file Act_File.KEX, port 0\n", 0), 0u) << engine.err();
  // Not on another address (read from the socket table: a connection to
  // 127.0.0.1 could reach another process's socket of the same number).
  for (const char* other : {"127.0.0.1", "0.0.0.0", "::"})
    EXPECT_EQ(testsupport::listeningPorts(engine.pid(), other).count(port), 0u) << other;
  engine.terminate();
}

}  // namespace

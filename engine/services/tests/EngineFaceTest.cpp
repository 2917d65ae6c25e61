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
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using engine::testing::TempFolder;
using namespace std::chrono_literals;

const std::string kBin = ORV_BIN_DIR;
// Under the sanitizers the engine's resident memory is the sanitizer's, and
// the sanitizer's own checks need descriptors that the exhaustion attack
// takes away.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitized = true;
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
      {"RPCNETS=10.0.0.0/8", false, "refused connection from 127.0.0.1 (not an accepted network)"},
      {"RPCNETS=127.0.0.1/32;10.0.0.0/8", true, ""},
      {"RPCNETS=127.0.0/8", true, "server setting not used, defaults kept: RPCNETS"},
      {"RPCCONN=2", true, "server setting not used, defaults kept: RPCCONN=2"},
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
    int files;  // descriptors of the engine
  } attacks[] = {{"slow", 1024}, {"fds", 64}, {"bodies", 1024}, {"burst", 1024}};
  for (const Attack& a : attacks) {
    if (kSanitized && a.files < 1024) continue;
    TempFolder dir;
    compileHouse(dir);
    int port = -1;
    auto engine = startEngine(dir, port, a.files);
    const std::size_t linesBefore = lineCount(engine->err());
    peer::ChildProcess attacker({ORV_PYTHON, kScripts + "engine_attack.py", std::to_string(port),
                                 std::to_string(engine->pid()), a.name, "6"});
    ASSERT_EQ(attacker.wait(90000), 0) << a.name << attacker.err();
    const std::string line = attacker.out();
    std::printf("%s: %s", a.name, line.c_str());
    std::map<std::string, double> f = figures(line);
    EXPECT_GE(f["calls"], 5) << a.name;
    EXPECT_EQ(f["failures"], 0) << a.name << line;
    EXPECT_LT(f["slowest"], 1.0) << a.name;
    if (!kSanitized) {
      EXPECT_LT(f["rss_peak"], 100.0) << a.name;
      EXPECT_LE(f["rss_after"], f["rss_before"] + 20.0) << a.name;
    }
    EXPECT_LE(f["fds_after"], f["fds_before"] + 5) << a.name;
    const std::string log = engine->err();
    EXPECT_LE(lineCount(log) - linesBefore, 10u) << a.name << log;
  }
}

}  // namespace

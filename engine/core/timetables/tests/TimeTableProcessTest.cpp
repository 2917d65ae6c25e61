// A compiled house with switching times, presence simulation and a macro
// time, run by Taskrunner under faketime: the program file's times fire on
// the tick, an edit through the command channel takes effect at the next
// tick and survives a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/taskrunner/tests/FixtureHouse.h"
#include "testsupport/Ports.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using engine::testing::TempFolder;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr char kFakeTimeLibrary[] = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";
const std::string kBin = ORV_BIN_DIR;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

class TimeTableHouse : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kFakeTimeLibrary)) GTEST_SKIP() << "faketime missing";
    // Port 0: each start of the engine binds a free port, read back from it.
    ASSERT_EQ(engine::testing::compileFixtureHouse(
                  dir, "engine/core/timetables/tests/fixtures/house/Act_File.$$$", 0),
              "");
  }

  std::unique_ptr<peer::ChildProcess> startEngine(const std::string& faketime) {
    auto engine = std::make_unique<peer::ChildProcess>(std::vector<std::string>{
        "/bin/sh", "-c",
        "cd '" + dir.path() + "' && exec env TZ=UTC LD_PRELOAD=" + kFakeTimeLibrary + " FAKETIME='" +
            faketime + "' ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0 '" + kBin +
            "/Taskrunner' Act_File.KEX NOHDW"});
    port = testsupport::waitForListeningPort(engine->pid(), {}, 10s);
    if (port > 0 && testsupport::waitForPort(port, 10s)) return engine;
    ADD_FAILURE() << "engine does not listen: " << engine->err();
    return engine;
  }

  // "comtaskrunner" [code, request] through Python's client: the answer text.
  std::string command(int code, const std::string& request) {
    peer::ChildProcess client({ORV_PYTHON, "-c",
                               "import sys, xmlrpc.client as x\n"
                               "r = x.ServerProxy('http://127.0.0.1:' + sys.argv[1] + "
                               "'/RPC2').comtaskrunner(int(sys.argv[2]), sys.argv[3])\n"
                               "print('ANSWER=' + str(r[0] if isinstance(r, list) else r))\n",
                               std::to_string(port), std::to_string(code), request});
    const std::string answer = client.waitForLine("ANSWER=", 20000);
    client.wait(20000);
    return answer;
  }

  // Waits until execution runs: the tables are there from then on.
  bool waitRunning() {
    for (int i = 0; i < 100; ++i) {
      if (command(200, "") == "1") return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }

  // Waits until the history holds a line matching the pattern.
  bool waitForHistory(const std::string& pattern) {
    const std::regex re(pattern);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (std::chrono::steady_clock::now() < deadline) {
      for (const std::string& l : lines(dir.read("history.hst")))
        if (std::regex_match(l, re)) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  TempFolder dir;
  int port = 0;
};

TEST_F(TimeTableHouse, TimesFireOnTheTickAndAnEditSurvivesARestart) {
  auto engine = startEngine("@2024-06-17 06:59:55 x4");
  ASSERT_TRUE(waitForHistory(R"(17\.06\.2024/07:00:15;LICHT;aus;\(0\);\[4\])")) << dir.read("history.hst");
  EXPECT_EQ(dir.read("ObjTT.TCF"), "O&LICHT&2\n1;127;25205;0\n0;127;25215;0\n");
  EXPECT_EQ(command(1110, "0"), "2;0;127&25205&0&1;127&25215&0&0;");
  EXPECT_EQ(command(1111, "O&LICHT&1;1&127&25300&0;"), "");
  EXPECT_EQ(dir.read("ObjTT.TCF"), "O&LICHT&1\n1;127;25300;0\n");
  ASSERT_TRUE(waitForHistory(R"(17\.06\.2024/07:01:40;LICHT;an;\(1\);\[4\])")) << dir.read("history.hst");
  EXPECT_EQ(command(1110, "0"), "1;0;127&25300&0&1;");
  EXPECT_EQ(command(300, ""), "OK");
  EXPECT_EQ(engine->wait(20000), 1) << engine->err();

  // Switched by the time tables (origin 4); the macro's own store has origin 1.
  const std::string history = dir.read("history.hst");
  for (const char* line : {R"(07:00:05;LICHT;an;\(1\);\[4\])", R"(07:00:1[05];STEHLAMPE;an;\(1\);\[4\])",
                           R"(07:00:25;ZAEHLER;1;\[1\])", R"(07:01:40;LICHT;an;\(1\);\[4\])"})
    EXPECT_TRUE(std::regex_search(history, std::regex(std::string("(^|\n)17\\.06\\.2024/") + line + "\n")))
        << line << "\n"
        << history;

  // The edited times replace the program file's at the next start.
  auto again = startEngine("@2024-06-17 08:00:00");
  ASSERT_TRUE(waitRunning());
  EXPECT_EQ(command(1110, "0"), "1;0;127&25300&0&1;");
  EXPECT_EQ(command(1120, ""), "1;1&127&25210&25220&0&0&1;");
  EXPECT_EQ(command(1130, ""), "1;4&127&25225;");
  EXPECT_EQ(command(300, ""), "OK");
  EXPECT_EQ(again->wait(20000), 1) << again->err();
}

}  // namespace

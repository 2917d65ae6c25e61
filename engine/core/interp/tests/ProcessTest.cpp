// Compiled houses run by Taskrunner under faketime: the start macro, an
// interval macro on its tick and the end macros at the ordered end
// (SIGTERM), as history lines.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "engine/core/tests/Spawn.h"
#include "engine/core/tests/TempDir.h"

namespace engine::interp::testing {
namespace {

namespace fs = std::filesystem;

constexpr char kFakeTimeLibrary[] = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

std::vector<std::string> lines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> out;
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& folder) {
  return engine::testing::spawnIn(folder, args, env);
}

using engine::testing::waitFor;

// Copies a house whose engine listens on the fixed port 2110, moved to a
// free port, so that the test runs beside others that hold 2110.
void copyHouseOnFreePort(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string source = ss.str();
  const std::string fixed = "HDWIP=127.0.0.1;127.0.0.1;2110";
  const std::size_t at = source.find(fixed);
  ASSERT_NE(at, std::string::npos) << from;
  source.replace(at, fixed.size(), "HDWIP=127.0.0.1;127.0.0.1;0");
  std::ofstream(to, std::ios::binary) << source;
}

// Taskrunner on the compiled house in the folder, its clock started at the
// given faketime setting.
pid_t startTaskrunner(const std::string& folder, const std::string& faketime) {
  return spawn({std::string(ORV_BIN_DIR) + "/Taskrunner", "Act_File.KEX", "NOHDW"},
               {"TZ=UTC", std::string("LD_PRELOAD=") + kFakeTimeLibrary, "FAKETIME=" + faketime,
                "ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"},
               folder);
}

// Waits until the history has a line matching the pattern, at most a minute.
bool waitForHistoryLine(const std::string& path, const std::regex& pattern) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const std::string& l : lines(path))
      if (std::regex_match(l, pattern)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// Taskrunner's status after an ordered end.
constexpr int kOrderedEnd = 1;

class ClockHouse : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kFakeTimeLibrary)) GTEST_SKIP() << "faketime missing";
    folder = dir.path();
    copyHouseOnFreePort(std::string(ORV_SOURCE_DIR) + "/engine/core/interp/tests/fixtures/clock/Act_File.$$$",
                        folder + "/Act_File.$$$");
    if (HasFatalFailure()) return;
    const pid_t compile = spawn({std::string(ORV_BIN_DIR) + "/OVCompile", folder + "/Act_File.$$$",
                                 std::string(ORV_SOURCE_DIR) + "/compiler/tests/fixtures/lang/"},
                                {}, folder);
    ASSERT_GT(compile, 0);
    ASSERT_EQ(waitFor(compile), 0);
    ASSERT_EQ(lines(folder + "/Act_File.LST").at(0), "SUCCESS");
  }
  // The library is preloaded directly (not through the faketime program),
  // so that SIGTERM reaches the engine itself.
  pid_t startEngine() { return startTaskrunner(folder, "@2024-06-17 09:59:50 x4"); }
  std::vector<std::string> history() { return lines(folder + "/history.hst"); }

  engine::testing::TempDir dir;
  std::string folder;
};

// The counter lines of the interval macro: value k at a multiple of 5 s.
void expectTicks(const std::vector<std::string>& h, std::size_t from, std::size_t to) {
  const std::regex tick(R"(17\.06\.2024/(\d\d):(\d\d):(\d\d);ZAEHLER;(\d+);\[1\])");
  int expected = 1;
  for (std::size_t i = from; i < to; ++i, ++expected) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(h[i], m, tick)) << h[i];
    EXPECT_EQ(std::stoi(m[3]) % 5, 0) << h[i];
    EXPECT_EQ(std::stoi(m[4]), expected) << h[i];
  }
}

TEST_F(ClockHouse, IntervalMacroRunsOnTheTickAndEndMacrosAtTheOrderedEnd) {
  const pid_t engine = startEngine();
  ASSERT_GT(engine, 0);
  EXPECT_TRUE(waitForHistoryLine(folder + "/history.hst", std::regex(R"(.*;ZAEHLER;3;\[1\])")));
  kill(engine, SIGTERM);
  EXPECT_EQ(waitFor(engine), kOrderedEnd);
  const std::vector<std::string> h = history();
  ASSERT_GE(h.size(), 6u);
  EXPECT_TRUE(std::regex_match(h.front(), std::regex(R"(17\.06\.2024/09:59:5\d;LAMPE;an;\(1\);\[1\])")))
      << h.front();
  // The ticks fall on the clock's multiples of five seconds, five apart.
  const auto secondOfDay = [](const std::string& line) {
    return std::stoi(line.substr(11, 2)) * 3600 + std::stoi(line.substr(14, 2)) * 60 +
           std::stoi(line.substr(17, 2));
  };
  EXPECT_EQ(secondOfDay(h[3]) - secondOfDay(h[1]), 10) << h[1] << "\n" << h[3];
  expectTicks(h, 1, h.size() - 2);
  EXPECT_TRUE(std::regex_match(h[h.size() - 2], std::regex(R"(17\.06\.2024/\S+;LAMPE;aus;\(0\);\[1\])")))
      << h[h.size() - 2];
  EXPECT_TRUE(std::regex_match(h.back(), std::regex(R"(17\.06\.2024/\S+;ZAEHLER;100;\[1\])"))) << h.back();
}

// The example house of the repository, compiled with the German language
// files: its start macro, its minute macro and its end macro.
TEST(ExampleHouse, StartMinuteAndEndMacrosWriteTheirHistoryLines) {
  if (!fs::exists(kFakeTimeLibrary)) GTEST_SKIP() << "faketime missing";
  const std::string lang = ORV_LANG_DIR;
  if (lang.empty() || !fs::exists(lang + "/CompLang2.KVR")) GTEST_SKIP() << "German language files not built";
  engine::testing::TempDir dir;
  const std::string folder = dir.path();
  ASSERT_NO_FATAL_FAILURE(copyHouseOnFreePort(std::string(ORV_SOURCE_DIR) + "/examples/house/Act_File.$$$",
                                              folder + "/Act_File.$$$"));
  const pid_t compile =
      spawn({std::string(ORV_BIN_DIR) + "/OVCompile", folder + "/Act_File.$$$", lang + "/"}, {}, folder);
  ASSERT_GT(compile, 0);
  ASSERT_EQ(waitFor(compile), 0);
  ASSERT_EQ(lines(folder + "/Act_File.LST").at(0), "SUCCESS");
  const pid_t engine = startTaskrunner(folder, "@2024-06-17 09:59:30 x10");
  ASSERT_GT(engine, 0);
  EXPECT_TRUE(waitForHistoryLine(folder + "/history.hst", std::regex(R"(.*;TAKTE;2;\[1\])")));
  kill(engine, SIGTERM);
  EXPECT_EQ(waitFor(engine), kOrderedEnd);
  const std::vector<std::string> h = lines(folder + "/history.hst");
  const std::vector<std::string> expected = {
      R"(17\.06\.2024/09:59:[3-5]\d;WOHNZIMMERLICHT;an;\(1\);\[1\])",
      R"(17\.06\.2024/09:59:[3-5]\d;WOHNZIMMERROLLO;unten;\(2\);\[1\])",
      R"(17\.06\.2024/09:59:[3-5]\d;BADHEIZUNG;21,5;\[1\])",
      R"(17\.06\.2024/10:00:00;TAKTE;1;\[1\])",
      R"(17\.06\.2024/10:01:00;TAKTE;2;\[1\])",
      R"(17\.06\.2024/10:01:\d\d;WOHNZIMMERLICHT;aus;\(0\);\[1\])",
      R"(17\.06\.2024/10:01:\d\d;WOHNZIMMERROLLO;oben;\(0\);\[1\])",
  };
  ASSERT_EQ(h.size(), expected.size()) << (h.empty() ? "" : h.back());
  for (std::size_t i = 0; i < h.size(); ++i)
    EXPECT_TRUE(std::regex_match(h[i], std::regex(expected[i]))) << h[i];
}

// The exit status, or -1 when the process had to be killed after the time.
int waitWithin(pid_t pid, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// A start macro that counts and then asks the engine to end: each run ends
// by itself, in order, and the saved values carry the counter to the next.
TEST(ValuesHouse, StartMacroEndsTheEngineAndSavedValuesCarryTheCounter) {
  const std::string lang = ORV_LANG_DIR;
  if (lang.empty() || !fs::exists(lang + "/CompLang2.KVR")) GTEST_SKIP() << "German language files not built";
  engine::testing::TempDir dir;
  const std::string folder = dir.path();
  std::ifstream in(std::string(ORV_SOURCE_DIR) + "/engine/core/interp/tests/fixtures/values/Act_File.$$$",
                   std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string source = ss.str();
  source.replace(source.find("@PORT@"), 6, "0");  // the server takes a free port
  std::ofstream(folder + "/Act_File.$$$", std::ios::binary) << source;
  const pid_t compile =
      spawn({std::string(ORV_BIN_DIR) + "/OVCompile", folder + "/Act_File.$$$", lang + "/"}, {}, folder);
  ASSERT_GT(compile, 0);
  ASSERT_EQ(waitFor(compile), 0);
  ASSERT_EQ(lines(folder + "/Act_File.LST").at(0), "SUCCESS");
  for (int run = 1; run <= 2; ++run) {
    const pid_t engine = spawn({std::string(ORV_BIN_DIR) + "/Taskrunner", "Act_File.KEX", "NOHDW"},
                               {"ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"}, folder);
    ASSERT_GT(engine, 0);
    ASSERT_EQ(waitWithin(engine, 30), kOrderedEnd) << "run " << run;
    const std::vector<std::string> saved = lines(folder + "/Act_File.###");
    ASSERT_GE(saved.size(), 2u) << "run " << run;
    EXPECT_NE(std::find(saved.begin(), saved.end(), "ZAEHLER.ZAEHLER=" + std::to_string(run)), saved.end())
        << "run " << run << ": " << saved[1];
  }
}

}  // namespace
}  // namespace engine::interp::testing

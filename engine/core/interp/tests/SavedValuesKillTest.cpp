// Taskrunner killed with SIGKILL at random moments while a start macro
// writes the saved values over and over: the file it leaves is always one
// whole save, the next start takes it up and removes the temporary files
// of cut-off saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/tests/KillLoop.h"
#include "engine/core/tests/Spawn.h"
#include "engine/core/tests/TempDir.h"

namespace engine::interp::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kValueObjects = 300;

// A start macro that counts its turns and saves ten times in each.
std::string houseSource() {
  std::vector<std::string> l = {".",
                                "QUENTA",
                                "@Config",
                                "VER=3;Sichertest;17.12.2026 / 05:00:00;0;4.1 / 210616",
                                "HDWIP=127.0.0.1;127.0.0.1;0",  // a free port
                                "SAVEVAL=1",
                                "@Init"};
  int number = 0;
  auto object = [&](const std::string& name, const std::string& attribute,
                    const std::vector<std::string>& body = {}) {
    l.insert(l.end(), {"@Object=" + name, attribute, "ON=" + std::to_string(++number), "#CREATE"});
    l.insert(l.end(), body.begin(), body.end());
    l.push_back("@C");
  };
  object("Zaehler", "OK=N");
  for (int i = 0; i < kValueObjects; ++i) object("Wert" + std::to_string(i), "OK=N");
  std::vector<std::string> loop = {"*P=Schleife:", "*P=Zaehler := Zaehler + 1"};
  for (int i = 0; i < 10; ++i) loop.push_back("*P=WerteSichern");
  loop.push_back("*P=springe Schleife");
  object("INIT_Sichern", "OK=M", loop);
  std::string out;
  for (const std::string& s : l) out += s + "\r\n";
  return out;
}

// Started with the sanitizers' settings for a child of a test.
pid_t spawnIn(const std::string& folder, const std::vector<std::string>& args) {
  return engine::testing::spawnIn(folder, args, {"ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0"});
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The counter of a whole save; -1 for a torn file.
int counterOfWholeSave(const std::string& text, std::size_t& lineCount) {
  if (text.empty() || text.back() != '\n') return -1;
  std::size_t lines = 0;
  int counter = -1;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line); ++lines) {
    if (lines == 0) {
      if (line.empty() || line.find_first_not_of("0123456789") != std::string::npos) return -1;
    } else if (line.rfind("ZAEHLER.ZAEHLER=", 0) == 0) {
      counter = std::stoi(line.substr(16));
    } else if (line.find('=') == std::string::npos) {
      return -1;
    }
  }
  if (lineCount == 0) lineCount = lines;
  return lines == lineCount ? counter : -1;
}

TEST(SavedValuesKill, EveryKillLeavesAWholeSavedValuesFile) {
  engine::testing::TempDir dir;
  const std::string folder = dir.path();
  std::ofstream(folder + "/Act_File.$$$", std::ios::binary) << houseSource();
  const pid_t compile = spawnIn(folder, {std::string(ORV_BIN_DIR) + "/OVCompile", folder + "/Act_File.$$$",
                                         std::string(ORV_LANG_DIR) + "/"});
  ASSERT_GT(compile, 0);
  ASSERT_EQ(engine::testing::waitFor(compile), 0) << readBytes(folder + "/Act_File.LST");

  const std::string saved = folder + "/Act_File.###";
  std::size_t lineCount = 0;
  int last = 0, advanced = 0;
  // The inode of the saved file: each save renames a new file over it.
  auto savedInode = [&] {
    struct stat st {};
    return ::stat(saved.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
  };
  std::vector<std::string> leftBefore;
  int leftovers = 0;
  engine::testing::KillLoop loop;
  loop.bound = std::chrono::seconds(240);
  loop.minPause = std::chrono::microseconds(0);
  loop.spread = std::chrono::milliseconds(60);
  const int trials = engine::testing::runKillLoop(
      loop,
      [&] {
        // The kill falls at a random moment after this start's first save.
        const ino_t before = savedInode();
        const pid_t pid =
            spawnIn(folder, {std::string(ORV_BIN_DIR) + "/Taskrunner", "Act_File.KEX", "NOHDW"});
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (pid > 0 && savedInode() == before && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return pid;
      },
      [&](int trial) {
        EXPECT_TRUE(fs::exists(saved)) << "trial " << trial;
        const std::string text = readBytes(saved);
        const int counter = counterOfWholeSave(text, lineCount);
        EXPECT_GE(counter, 0) << "trial " << trial << ": torn file of " << text.size() << " bytes";
        // Each start takes up the last save and counts on from it.
        EXPECT_GE(counter, last) << "trial " << trial;
        if (counter > last) ++advanced;
        last = std::max(last, counter);
        // What the kill before this start left is gone.
        for (const std::string& t : leftBefore) EXPECT_FALSE(fs::exists(t)) << "trial " << trial << ": " << t;
        leftBefore = engine::testing::tempFilesOf(saved);
        leftovers += static_cast<int>(leftBefore.size());
        return counter >= 0;
      });
  EXPECT_EQ(trials, 200);
  std::printf("temporary files left by the kills: %d\n", leftovers);
  // One more start, ended in order, leaves none.
  const ino_t before = savedInode();
  const pid_t pid = spawnIn(folder, {std::string(ORV_BIN_DIR) + "/Taskrunner", "Act_File.KEX", "NOHDW"});
  ASSERT_GT(pid, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (savedInode() == before && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(engine::testing::waitFor(pid), 1);
  EXPECT_EQ(engine::testing::tempFilesOf(saved), std::vector<std::string>{});
  EXPECT_EQ(lineCount, static_cast<std::size_t>(2 * (kValueObjects + 1) + 1));
  // Every start saved before its kill.
  EXPECT_EQ(advanced, trials);
}

}  // namespace
}  // namespace engine::interp::testing

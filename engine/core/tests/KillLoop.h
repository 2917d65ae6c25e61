#pragma once
// Kills a writing process with SIGKILL at random moments, over and over,
// and checks after each kill what it left behind.
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace engine::testing {

struct KillLoop {
  int trials = 200;
  std::chrono::seconds bound{60};  // the loop stops early after this time
  std::chrono::microseconds minPause{200};
  std::chrono::microseconds spread{3000};  // the pause before a kill: minPause + [0, spread)
  unsigned seed = 4711;
};

// start() gives the pid of a fresh writer (negative: the loop stops);
// check(trial) looks at what the killed writer left and is false to stop.
// The number of trials that ran.
inline int runKillLoop(const KillLoop& loop, const std::function<pid_t()>& start,
                       const std::function<bool(int trial)>& check) {
  std::mt19937 random(loop.seed);
  const auto deadline = std::chrono::steady_clock::now() + loop.bound;
  int trial = 0;
  for (; trial < loop.trials && std::chrono::steady_clock::now() < deadline; ++trial) {
    const pid_t child = start();
    if (child < 0) break;
    const auto spread = static_cast<unsigned>(loop.spread.count());
    std::this_thread::sleep_for(loop.minPause + std::chrono::microseconds(spread ? random() % spread : 0));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!check(trial)) return trial + 1;
  }
  return trial;
}

// The temporary files of an atomic write of path that are lying beside
// it: the name of path, ".tmp" and six more characters.
inline std::vector<std::string> tempFilesOf(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string prefix = target.filename().string() + ".tmp";
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(target.parent_path(), ec)) {
    const std::string name = e.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      out.push_back(e.path());
  }
  return out;
}

}  // namespace engine::testing

#pragma once
// Timing a benchmark's child from its process start: the parent takes the
// monotonic clock right before fork and hands it over in the environment,
// so that the child's time holds the start of the process, the loading of
// its libraries and everything it builds before the work.
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kSpawnedAtVariable = "ORV_BENCH_SPAWNED_NS";

inline std::int64_t monotonicNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Runs the program with the arguments and waits; its exit status, -1 when
// it could not be run.
inline int runFromStart(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::vector<std::string> copy = args;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string at = std::to_string(monotonicNs());
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    ::setenv(kSpawnedAtVariable, at.c_str(), 1);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Seconds since the parent started this process (since the call's first
// use when it was not started so).
inline double secondsSinceStart() {
  static const std::int64_t start = [] {
    const char* at = ::getenv(kSpawnedAtVariable);
    return at ? std::stoll(at) : monotonicNs();
  }();
  return static_cast<double>(monotonicNs() - start) / 1e9;
}

}  // namespace bench

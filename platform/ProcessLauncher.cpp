/*
 * Starts programs through one helper, spawnChild, which sets up descriptors, signals, session and
 * working folder for posix_spawnp. Each child must be reaped once: the detached starts leave that
 * to a background thread, startChild leaves it to its caller, and runAndWait does it itself while
 * collecting output from a pipe.
 */
#include "platform/ProcessLauncher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// Signals the child starts with at their default action, whatever this
// process ignores or handles.
constexpr int kDefaultSignals[] = {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD};

// A thread per child blocks in waitpid, so the caller need not wait and the child does not remain
// a zombie. Nothing else may wait for the same pid.
void reapInBackground(pid_t pid) {
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// Starts program with stdin on /dev/null, stdout and stderr on outputFd
// (unless -1), no other descriptors and default signal handling; in a
// session of its own when newSession. The pid, or -1.
pid_t spawnChild(const std::string& program, const std::vector<std::string>& arguments, int outputFd,
                 bool newSession, const std::string& workFolder = {}) {
  if (program.empty()) return -1;
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 2);
  // The vector only borrows the strings' characters, which outlive the spawn call; the null
  // pointer at the end is what marks the end of the arguments.
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return -1;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outputFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
    posix_spawn_file_actions_adddup2(&actions, outputFd, 2);
  }
  // File actions run in the order they were added. This one must follow the dup2 calls, since it
  // closes outputFd too and leaves only 0, 1 and 2.
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : kDefaultSignals) sigaddset(&defaults, s);
  // A blocked signal mask would survive the exec, so the child gets an empty one.
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(
      &attr, (newSession ? POSIX_SPAWN_SETSID : 0) | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  pid_t pid = -1;
  const int rc = posix_spawnp(&pid, program.c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

bool startDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workFolder) {
  const pid_t pid = spawnChild(program, arguments, -1, true, workFolder);
  if (pid < 0) return false;
  reapInBackground(pid);
  return true;
}

pid_t startDetachedTo(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& workFolder, const std::string& outputFile) {
  // O_NOFOLLOW makes the open fail when the last part of the path is a symbolic link.
  const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (out < 0) return -1;
  const pid_t pid = spawnChild(program, arguments, out, true, workFolder);
  ::close(out);
  if (pid >= 0) reapInBackground(pid);
  return pid;
}

bool stillRunning(pid_t pid) {
  // Signal 0 only tests for existence, and a zombie still exists, so an ended child counts until
  // the background thread has reaped it. Pids of 0 and below would address process groups.
  return pid > 0 && ::kill(pid, 0) == 0;
}

bool askToEnd(pid_t pid) {
  return pid > 0 && ::kill(pid, SIGTERM) == 0;
}

pid_t startChild(const std::string& program, const std::vector<std::string>& arguments) {
  return spawnChild(program, arguments, -1, true);
}

int runAndWait(const std::string& program, const std::vector<std::string>& arguments, int timeoutMs,
               std::string* output) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return -1;
  // The parent closes its write end right after, as read reports the end of the pipe only when no
  // writer is left.
  const pid_t pid = spawnChild(program, arguments, out[1], false);
  ::close(out[1]);
  if (pid < 0) {
    ::close(out[0]);
    return -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool open = true;
  int status = 0;
  for (;;) {
    if (::waitpid(pid, &status, WNOHANG) == pid) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) {
      ::kill(pid, SIGKILL);
      // The killed child still has to be reaped; a signal that interrupts the wait just repeats
      // it.
      while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
      }
      ::close(out[0]);
      return -2;
    }
    // At most 20 ms per round, so the child's end is noticed soon even while the pipe stays
    // silent.
    const int slice = static_cast<int>(std::min<long long>(left, 20));
    // At its end the pipe would make poll return at once and the loop spin, so it sleeps instead.
    if (!open) {
      std::this_thread::sleep_for(std::chrono::milliseconds(slice));
      continue;
    }
    pollfd p{out[0], POLLIN, 0};
    if (::poll(&p, 1, slice) > 0) {
      char buf[4096];
      const ssize_t got = ::read(out[0], buf, sizeof buf);
      // Reading goes on beyond the limit, or a talkative child would block on a full pipe. The
      // size is tested before the append, so up to 4095 bytes more than 65536 can be kept.
      if (got > 0 && output && output->size() < 65536) output->append(buf, static_cast<std::size_t>(got));
      if (got == 0) open = false;
    }
  }
  // What the program wrote just before its end is still in the pipe; a
  // descendant that keeps the pipe open does not hold the caller up.
  while (open) {
    pollfd p{out[0], POLLIN, 0};
    char buf[4096];
    if (::poll(&p, 1, 50) <= 0) break;
    const ssize_t got = ::read(out[0], buf, sizeof buf);
    if (got <= 0) break;
    if (output && output->size() < 65536) output->append(buf, static_cast<std::size_t>(got));
  }
  ::close(out[0]);
  // Exit status 3 gives 3; death by SIGKILL, signal 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool openDocument(const std::string& path, const std::string& opener) {
  return startDetached(opener, {path});
}

}  // namespace platform

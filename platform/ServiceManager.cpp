/*
 * Runs systemctl as a child process and turns the properties it prints into a ServiceState.
 * start() and stop() query first and refuse when no state is known or the service is already
 * there; then they queue the job with --no-block, so true means that systemctl took the request,
 * and later queries show how it went. The fake plays back scripted states and counts the calls
 * instead.
 */
#include "platform/ServiceManager.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

extern char** environ;

namespace platform {

// Standard output and error share one pipe, read until it ends, fails or the deadline passes; then
// the child is reaped. A child ended by a signal gives -1 as well.
int runCaptured(const std::vector<std::string>& argv, std::string& output, int timeoutMs) {
  output.clear();
  int fds[2];
  // O_CLOEXEC closes both pipe ends in the child at exec; the copies made by dup2 do not carry the
  // flag, so 1 and 2 stay open there.
  if (argv.empty() || ::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  std::vector<char*> args;
  // The pointers lead into argv's own strings, and the null pointer after them ends the list for
  // the spawn call.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  // The parent's write end goes right after this: while it stayed open, the loop below would not
  // see the end of the pipe.
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (rc != 0) {
    ::close(fds[0]);
    return -1;
  }
  // One deadline for the whole run, so output that trickles in does not extend it: after 1200 of
  // 5000 ms the next poll gets 3800.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  bool timedOut = false;
  char buf[4096];
  while (true) {
    auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd pfd{fds[0], POLLIN, 0};
    int r = ::poll(&pfd, 1, static_cast<int>(left.count()));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) {
      timedOut = r == 0;
      break;
    }
    ssize_t n = ::read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    // Past 1 MiB the output is still read but dropped, since a child facing a full pipe would
    // block.
    if (output.size() < (1u << 20)) output.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  // Killed before the wait, which would otherwise last as long as the child does.
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (timedOut || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

SystemctlServiceManager::SystemctlServiceManager(bool userManager, std::string systemctl)
    : user_(userManager), program_(std::move(systemctl)) {}

std::vector<std::string> SystemctlServiceManager::base() const {
  std::vector<std::string> a{program_};
  if (user_) a.push_back("--user");
  return a;
}

std::optional<ServiceState> SystemctlServiceManager::query(const std::string& name) {
  // A leading '-' could be taken for an option; the "--" in the arguments guards against the same.
  if (name.empty() || name[0] == '-') return std::nullopt;
  std::vector<std::string> a = base();
  a.insert(a.end(), {"show", "--property=LoadState,ActiveState,SubState", "--", name});
  std::string out;
  if (runCaptured(a, out) != 0) return std::nullopt;
  auto value = [&](const std::string& key) {
    std::size_t p = out.find(key + "=");
    if (p == std::string::npos) return std::string();
    std::size_t e = out.find('\n', p);
    // For "ActiveState=active" the line end is 18 past p; less 11 for the key and 1 for '=' leaves
    // the 6 characters of "active".
    return out.substr(p + key.size() + 1,
                      e == std::string::npos ? std::string::npos : e - p - key.size() - 1);
  };
  std::string load = value("LoadState"), active = value("ActiveState");
  // systemctl show also exits with 0 for an unknown unit and reports it as not-found, so the exit
  // status alone does not tell.
  if (load != "loaded") return std::nullopt;
  if (active == "active" || active == "reloading") return ServiceState::Running;
  if (active == "activating") return ServiceState::StartPending;
  if (active == "deactivating") return ServiceState::StopPending;
  if (active == "inactive" || active == "failed") return ServiceState::Stopped;
  return std::nullopt;
}

bool SystemctlServiceManager::start(const std::string& name) {
  auto s = query(name);
  // Only Running is refused: a start for a service still starting or stopping is passed on.
  if (!s || *s == ServiceState::Running) return false;
  std::vector<std::string> a = base();
  a.insert(a.end(), {"start", "--no-block", "--", name});
  std::string out;
  return runCaptured(a, out) == 0;
}

bool SystemctlServiceManager::stop(const std::string& name) {
  auto s = query(name);
  if (!s || *s == ServiceState::Stopped) return false;
  std::vector<std::string> a = base();
  a.insert(a.end(), {"stop", "--no-block", "--", name});
  std::string out;
  return runCaptured(a, out) == 0;
}

std::optional<ServiceState> FakeServiceManager::query(const std::string& name) {
  auto it = services.find(name);
  if (it == services.end()) return std::nullopt;
  Service& s = it->second;
  ++s.queries;
  if (s.script.empty()) return std::nullopt;
  // A script of two states answers [0], [1], [1] and so on: next stops at the size, and the
  // minimum keeps the index on the last entry.
  std::size_t i = std::min(s.next, s.script.size() - 1);
  if (s.next < s.script.size()) ++s.next;
  return s.script[i];
}

bool FakeServiceManager::start(const std::string& name) {
  auto it = services.find(name);
  if (it == services.end()) return false;
  // Counted even when refused. The script does not move here; only query() advances it.
  ++it->second.starts;
  return !it->second.refuseStart;
}

bool FakeServiceManager::stop(const std::string& name) {
  auto it = services.find(name);
  if (it == services.end()) return false;
  ++it->second.stops;
  return !it->second.refuseStop;
}

}  // namespace platform

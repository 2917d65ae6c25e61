/*
 * Runs a child program in a process group of its own, collects its output from pipes and waits for
 * it with time limits. No thread reads the pipes: waiting, asking for output and reaping all call
 * pump(), which appends to out_ and err_. pid_ is positive only between a successful start and
 * reaping; reaped() then sets it to -1 and keeps the status, so later calls do not touch a pid the
 * system may have given away again.
 */
#include "testsupport/Child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

extern char** environ;

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, since poll takes a negative time as waiting without end.
int msLeft(Clock::time_point end) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> environment;
  for (char** e = environ; *e; ++e) environment.emplace_back(*e);
  for (const std::string& change : changes) {
    // The name keeps its "=", so a change to "PATH=" does not remove "PATHEXT=".
    const std::string name = change.substr(0, change.find('=') + 1);
    std::erase_if(environment, [&](const std::string& e) { return e.rfind(name, 0) == 0; });
    environment.push_back(change);
  }
  return environment;
}

}  // namespace

Child::Child(const std::vector<std::string>& argv, const ChildOptions& options) {
  if (argv.empty()) return;
  std::vector<std::string> environment = environmentWith(options.env);
  std::vector<char*> args, envp;
  // The pointers lead into argv and environment, which must stay unchanged until the spawn call is
  // over.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int out[2] = {-1, -1}, err[2] = {-1, -1};
  if (options.stdioFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, options.stdioFd, 0);
    posix_spawn_file_actions_adddup2(&actions, options.stdioFd, 1);
    if (!options.outputFile.empty()) {
      posix_spawn_file_actions_addopen(&actions, 2, options.outputFile.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                       0644);
    } else if (::pipe2(err, O_CLOEXEC) == 0) {
      posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    }
  } else if (options.outputFile.empty()) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // O_CLOEXEC closes the original pipe ends in the child; the copies made by dup2 on 1 and 2
    // stay open.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      for (int fd : {out[0], out[1], err[0], err[1]})
        if (fd >= 0) ::close(fd);
      return;
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, options.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  }
  // Actions run in the order added, so a relative outputFile is opened before the folder changes
  // and counts from this process's folder.
  if (!options.workDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, options.workDir.c_str());
  // A process group of its own, so that the end takes the child's own
  // children along.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  // Group 0 means a new group with the child's pid as its number, which is why -pid_ reaches the
  // whole group.
  posix_spawnattr_setpgroup(&attributes, 0);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), envp.data()) == 0) pid_ = pid;
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  // While this process held a write end, reading would never reach the end of the stream.
  if (out[1] >= 0) ::close(out[1]);
  if (err[1] >= 0) ::close(err[1]);
  outFd_ = out[0];
  errFd_ = err[0];
}

Child::~Child() {
  kill();
  if (outFd_ >= 0) ::close(outFd_);
  if (errFd_ >= 0) ::close(errFd_);
}

void Child::pump(int waitMs) {
  if (outFd_ < 0 && errFd_ < 0) {
    // With both pipes closed there is nothing to poll; the short sleep keeps the callers' loops
    // from spinning.
    if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(waitMs, 20)));
    return;
  }
  // poll skips negative descriptors, so a closed stream needs no special case.
  pollfd p[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
  if (::poll(p, 2, waitMs) <= 0) return;
  char buffer[4096];
  for (int i = 0; i < 2; ++i) {
    if (p[i].fd < 0 || !(p[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
    // Takes at most 4096 bytes per stream and call. A hang-up is read too, since data may remain;
    // only a read without data closes the stream.
    const ssize_t n = ::read(p[i].fd, buffer, sizeof buffer);
    if (n > 0) {
      (i == 0 ? out_ : err_).append(buffer, static_cast<std::size_t>(n));
    } else {
      ::close(p[i].fd);
      (i == 0 ? outFd_ : errFd_) = -1;
    }
  }
}

void Child::reaped(int status) {
  pid_ = -1;
  exited_ = true;
  // Exit code 3 gives 3; an end by SIGKILL, signal 9, gives 128 + 9 = 137.
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // What the child wrote before its end; a grandchild may hold the pipes
  // open, so nothing is awaited.
  for (std::size_t before = ~std::size_t{0}; before != out_.size() + err_.size();) {
    before = out_.size() + err_.size();
    pump(0);
  }
}

std::string Child::waitForLine(const std::string& prefix, std::chrono::milliseconds wait) {
  const auto end = Clock::now() + wait;
  for (;;) {
    std::size_t eol;
    while ((eol = out_.find('\n', lineAt_)) != std::string::npos) {
      const std::size_t at = lineAt_;
      // Moves on for lines that do not match too. With "a\nready 1\n" and prefix "ready", lineAt_
      // goes from 0 to 2 and then to 10, and "ready 1" is returned.
      lineAt_ = eol + 1;
      if (out_.compare(at, prefix.size(), prefix) == 0 && eol - at >= prefix.size())
        return out_.substr(at, eol - at);
    }
    // Checked after the search, so lines already collected are found even with no time left.
    if (Clock::now() >= end || (outFd_ < 0 && errFd_ < 0)) return std::string();
    pump(std::min(msLeft(end), 100));
  }
}

int Child::wait(std::chrono::milliseconds wait) {
  if (pid_ <= 0) return status_;
  const auto end = Clock::now() + wait;
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      reaped(status);
      return status_;
    }
    if (Clock::now() >= end) return -1;
    // Reading while waiting lets a child go on that is blocked on a full pipe.
    pump(std::min(msLeft(end), 20));
  }
}

bool Child::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (::waitpid(pid_, &status, WNOHANG) != pid_) return true;
  reaped(status);
  return false;
}

std::string Child::out() {
  pump(0);
  return out_;
}

std::string Child::err() {
  pump(0);
  return err_;
}

void Child::signal(int sig) {
  // Without the check, a pid_ of -1 would send the signal to every process this one may signal.
  if (pid_ > 0) ::kill(pid_, sig);
}

void Child::terminate() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGTERM);
  if (wait(2s) == -1) kill();
}

void Child::kill() {
  if (pid_ <= 0) return;
  ::kill(-pid_, SIGKILL);
  // Waits without a limit, as SIGKILL cannot be caught or ignored.
  int status = 0;
  ::waitpid(pid_, &status, 0);
  reaped(status);
}

}  // namespace testsupport

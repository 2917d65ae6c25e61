#include "configurator/shell/core/ChildRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace shell {

pid_t spawnProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workFolder) {
  if (access(program.c_str(), X_OK) != 0) return 0;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  for (int fd : {0, 1, 2}) posix_spawn_file_actions_addopen(&fa, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY, 0);
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&fa, workFolder.c_str());
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), &fa, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&fa);
  return rc == 0 ? pid : 0;
}

namespace {

int statusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

}  // namespace

ChildResult runWaited(platform::UserPort& port, const std::string& program, const std::vector<std::string>& arguments,
                      int timeoutMs, const WaitDialog& dialog, const std::string& dialogText) {
  ChildResult r;
  const pid_t pid = spawnProgram(program, arguments);
  if (pid <= 0) return r;
  if (dialog.show) dialog.show(dialogText);
  bool gone = false, cancelled = false;
  int raw = 0;
  port.waitUntil(
      [&] {
        if (waitpid(pid, &raw, WNOHANG) == pid) gone = true;
        if (!gone && dialog.cancelled && dialog.cancelled()) cancelled = true;
        return gone || cancelled;
      },
      timeoutMs, 20);
  if (dialog.hide) dialog.hide();
  if (gone) {
    r.end = WaitEnd::Ended;
    r.status = statusOf(raw);
    return r;
  }
  kill(pid, SIGKILL);
  waitpid(pid, &raw, 0);
  r.end = cancelled ? WaitEnd::Cancelled : WaitEnd::TimedOut;
  r.status = statusOf(raw);
  return r;
}

}  // namespace shell

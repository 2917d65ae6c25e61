/*
 * Starts a program and waits for its end through the user port. A second thread only wakes that
 * wait, while the predicate run by the wait does the reaping. On a timeout or cancel the child is
 * killed and reaped before the result goes back, so neither thread nor child outlives the call.
 */
#include "configurator/shell/core/ChildRun.h"

#include <signal.h>
#include <sys/wait.h>

#include <thread>

#include "platform/ProcessLauncher.h"

namespace shell {

namespace {

int statusOf(int raw) {
  // Exit code 3 gives 3; an end by SIGKILL gives 128 + 9 = 137.
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}

}  // namespace

ChildResult runWaited(platform::UserPort& port, const std::string& program,
                      const std::vector<std::string>& arguments, int timeoutMs, const WaitDialog& dialog,
                      const std::string& dialogText) {
  ChildResult r;
  const pid_t pid = platform::startChild(program, arguments);
  if (pid <= 0) return r;
  if (dialog.show) dialog.show(dialogText);
  bool gone = false, cancelled = false;
  int raw = 0;
  // The child's end wakes the wait at once (it is reaped by the wait's look).
  std::thread watcher([&port, pid] {
    // WNOWAIT leaves the ended child to be reaped by waitpid, which needs its status. If that look
    // was faster, waitid fails and no wake is needed.
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT) == 0) port.wake();
  });
  port.waitUntil(
      [&] {
        if (waitpid(pid, &raw, WNOHANG) == pid) gone = true;
        // An end found in the same look wins over a cancel.
        if (!gone && dialog.cancelled && dialog.cancelled()) cancelled = true;
        return gone || cancelled;
      },
      timeoutMs, 20);
  if (dialog.hide) dialog.hide();
  if (gone) {
    watcher.join();
    r.end = WaitEnd::Ended;
    r.status = statusOf(raw);
    return r;
  }
  // Not reaped yet, so pid still names this child. The kill also ends the watcher's waitid,
  // without which the join could block.
  kill(pid, SIGKILL);
  watcher.join();
  waitpid(pid, &raw, 0);
  r.end = cancelled ? WaitEnd::Cancelled : WaitEnd::TimedOut;
  r.status = statusOf(raw);
  return r;
}

}  // namespace shell

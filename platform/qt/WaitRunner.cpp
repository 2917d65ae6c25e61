#include "platform/qt/WaitRunner.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <vector>

namespace platform::qt {
namespace {

// The waits running on this thread, innermost last.
thread_local std::vector<QEventLoop*> running;

}  // namespace

void EventLoopWaitRunner::wait(int ms) {
  // A wait of no time still runs what is pending.
  QEventLoop loop;
  running.push_back(&loop);
  QTimer::singleShot(ms > 0 ? ms : 0, &loop, &QEventLoop::quit);
  loop.exec();
  running.pop_back();
}

void EventLoopWaitRunner::wakeCurrent() {
  if (!running.empty()) running.back()->quit();
}

void EventLoopWaitRunner::wakeAll() {
  for (QEventLoop* loop : running) loop->quit();
}

bool EventLoopWaitRunner::waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    const qint64 left = timeoutMs - clock.elapsed();
    if (left <= 0) return false;
    wait(static_cast<int>(std::min<qint64>(left, std::max(pollMs, 1))));
  }
  return true;
}

}  // namespace platform::qt

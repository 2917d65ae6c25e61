#include "platform/qt/WaitRunner.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

namespace platform::qt {
namespace {

thread_local QEventLoop* innermost = nullptr;

}  // namespace

void EventLoopWaitRunner::wait(int ms) {
  // A wait of no time still runs what is pending.
  QEventLoop loop;
  QEventLoop* outer = innermost;
  innermost = &loop;
  QTimer::singleShot(ms > 0 ? ms : 0, &loop, &QEventLoop::quit);
  loop.exec();
  innermost = outer;
}

void EventLoopWaitRunner::wakeCurrent() {
  if (innermost) innermost->quit();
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

/*
 * waitUntil polls through wait, so each of its steps also runs events, adds to waitedMs and
 * reaches the hook.
 */
#include "platform/qt/testing/InstantWaitRunner.h"

#include <QCoreApplication>
#include <algorithm>

namespace platform::qt::harness {

void InstantWaitRunner::wait(int ms) {
  QCoreApplication::processEvents();
  waitedMs += std::max(ms, 0);
  if (onStep) onStep(waitedMs);
}

bool InstantWaitRunner::waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs) {
  long long spent = 0;
  while (!done()) {
    if (spent >= timeoutMs) return false;
    // timeoutMs 120 and pollMs 50 give steps of 50, 50 and 20; at least 1, so spent always grows.
    const int step = static_cast<int>(std::min<long long>(std::max(pollMs, 1), timeoutMs - spent));
    wait(step);
    spent += step;
  }
  return true;
}

}  // namespace platform::qt::harness

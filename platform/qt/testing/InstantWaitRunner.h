#pragma once
// A WaitRunner for tests: no time passes. Each wait runs the pending
// events, counts the milliseconds asked for and calls the hook, through
// which a test changes the world the waiting code polls.
#include <functional>

#include "platform/qt/WaitRunner.h"

namespace platform::qt::harness {

class InstantWaitRunner : public WaitRunner {
 public:
  void wait(int ms) override;
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50) override;

  // Called on every step with the simulated milliseconds waited so far.
  std::function<void(long long elapsedMs)> onStep;
  long long waitedMs = 0;
};

}  // namespace platform::qt::harness

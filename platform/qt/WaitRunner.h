#pragma once
// Every wait of the graphical programs (pauses, "process messages" loops,
// polls for another program's end) goes through a WaitRunner: the window
// keeps painting, nothing busy-waits, and tests make the waits instant.
#include <functional>

namespace platform::qt {

class WaitRunner {
 public:
  virtual ~WaitRunner() = default;
  // Runs the event loop for ms milliseconds.
  virtual void wait(int ms) = 0;
  // Runs the event loop until done() holds, checking every pollMs, for at
  // most timeoutMs. true when done() held.
  virtual bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50) = 0;
};

// QEventLoop + QTimer.
class EventLoopWaitRunner : public WaitRunner {
 public:
  void wait(int ms) override;
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50) override;
};

}  // namespace platform::qt

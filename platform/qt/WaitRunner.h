#pragma once
// Waits on the event loop (QEventLoop + QTimer): the window keeps painting
// and nothing busy-waits. The Qt user port waits through it; code waits
// through its UserPort, which tests make instant.
#include <functional>

namespace platform::qt {

class EventLoopWaitRunner {
 public:
  // Runs the event loop for ms milliseconds (0: what is pending).
  void wait(int ms);
  // Runs the event loop until done() holds, checking every pollMs, for at
  // most timeoutMs. true when done() held.
  bool waitUntil(const std::function<bool()>& done, int timeoutMs, int pollMs = 50);
  // Ends the innermost running wait of this thread now (a poll of
  // waitUntil looks again at once); nothing when none runs.
  static void wakeCurrent();
  // Ends every running wait of this thread, the outer ones as soon as the
  // inner ones have returned.
  static void wakeAll();
};

}  // namespace platform::qt

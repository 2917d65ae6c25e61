#pragma once
// A program started with an argument vector and waited for through the
// user port: the window keeps painting, the wait has a bound and the user
// can cancel it. A program that outlives its wait is killed.
#include <functional>
#include <string>
#include <vector>

#include "platform/UserPort.h"

namespace shell {

// What the window offers during a long wait (TCancelF): shown with a text,
// asked whether "Abbruch" was pressed, hidden again. Each part may be empty.
struct WaitDialog {
  std::function<void(const std::string& text)> show;
  std::function<bool()> cancelled;
  std::function<void()> hide;
};

enum class WaitEnd { Ended, NotStarted, TimedOut, Cancelled };

struct ChildResult {
  WaitEnd end = WaitEnd::NotStarted;
  int status = -1;  // exit status; 128 + n after signal n
};

// Runs program and waits at most timeoutMs for its end.
ChildResult runWaited(platform::UserPort& port, const std::string& program,
                      const std::vector<std::string>& arguments, int timeoutMs, const WaitDialog& dialog = {},
                      const std::string& dialogText = {});

}  // namespace shell

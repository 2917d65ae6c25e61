#pragma once
// The execution thread's tables as the server thread may use them: the
// running interpreter is published here for the length of a run, and the
// execution thread holds the lock for each turn except its pacing sleep.
// Server methods take the lock for one call, so they see the tables
// between two turns, never in the middle of one.
#include <chrono>
#include <mutex>

#include "engine/core/interp/Interpreter.h"

namespace engine::services {

class ExecutionAccess {
 public:
  // How long a server method waits for the execution thread's turn to end.
  static constexpr std::chrono::seconds kWaitForTurn{5};

  // Held by the execution thread for one run: publishes the interpreter,
  // holds the lock, and releases it only while the thread sleeps.
  class Run {
   public:
    Run(ExecutionAccess& access, interp::Interpreter& it);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

   private:
    ExecutionAccess& access_;
    interp::Interpreter& it_;
    std::unique_lock<std::timed_mutex> lock_;
  };

  // Runs f with the running interpreter and answers true; false when no
  // run is active or its turn did not end within kWaitForTurn.
  template <class F>
  bool with(F&& f) {
    std::unique_lock lock(mutex_, kWaitForTurn);
    if (!lock.owns_lock() || !running_) return false;
    f(*running_);
    return true;
  }

 private:
  std::timed_mutex mutex_;
  interp::Interpreter* running_ = nullptr;
};

}  // namespace engine::services

#pragma once
// The execution thread's tables as the server thread may use them: the
// running interpreter is published here for the length of a run, and the
// execution thread holds the tables for each turn except its pacing sleep.
// Server methods take them for one call, so they see the tables between
// two turns, never in the middle of one. A waiting call goes before the
// execution thread's next turn.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/core/interp/Interpreter.h"
#include "engine/core/state/WakeSignal.h"

namespace engine::services {

class ExecutionAccess {
 public:
  // How long a server method waits for the execution thread's turn to end.
  static constexpr std::chrono::seconds kWaitForTurn{5};

  // Held by the execution thread for one run: publishes the interpreter,
  // holds the tables, and lets them go only while the thread sleeps.
  class Run {
   public:
    Run(ExecutionAccess& access, interp::Interpreter& it);
    ~Run();
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Work noted on `wake` during the pacing sleep runs `pass` with the
    // tables at once; the sleep then goes on to the end of the turn.
    void betweenTurns(WakeSignal& wake, std::function<void(interp::Interpreter&)> pass);

   private:
    ExecutionAccess& access_;
    interp::Interpreter& it_;
  };

  // The engine's flag of a run that has been started: while it is set, a
  // call waits for the run to publish its interpreter.
  void watch(const std::atomic<bool>* started) { started_ = started; }

  // Runs f with the running interpreter and answers true; false when no
  // run is active or its turn did not end within kWaitForTurn.
  template <class F>
  bool with(F&& f) {
    interp::Interpreter* it = enter();
    if (!it) return false;
    f(*it);
    leave();
    return true;
  }

 private:
  interp::Interpreter* enter();
  void leave();
  // The execution thread's side.
  void take();
  void give();

  std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int waiting_ = 0;
  interp::Interpreter* running_ = nullptr;
  const std::atomic<bool>* started_ = nullptr;
};

}  // namespace engine::services

/*
 * Passes the interpreter's tables between the execution thread and server calls. The mutex guards
 * only the flags; held_ marks the owner, so neither side works under the lock.
 */
#include "engine/services/ExecutionAccess.h"

#include <thread>

namespace engine::services {

// Gives null without an active run or after 5 seconds; otherwise the caller owns the tables until
// leave().
interp::Interpreter* ExecutionAccess::enter() {
  const auto until = std::chrono::steady_clock::now() + kWaitForTurn;
  std::unique_lock lock(mutex_);
  ++waiting_;
  const bool free = changed_.wait_until(lock, until, [&] {
    // A started run that has not published its interpreter yet is waited for.
    return !held_ && (running_ || !started_ || !started_->load());
  });
  --waiting_;
  if (!free || !running_) {
    // waiting_ has dropped, and take() may be blocked on it.
    lock.unlock();
    changed_.notify_all();
    return nullptr;
  }
  held_ = true;
  return running_;
}

void ExecutionAccess::leave() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

void ExecutionAccess::take() {
  std::unique_lock lock(mutex_);
  // A waiting call goes first: with waiting_ at 1 the next turn starts only after that call has
  // entered or given up.
  changed_.wait(lock, [&] { return !held_ && waiting_ == 0; });
  held_ = true;
}

void ExecutionAccess::give() {
  {
    std::lock_guard lock(mutex_);
    held_ = false;
  }
  changed_.notify_all();
}

ExecutionAccess::Run::Run(ExecutionAccess& access, interp::Interpreter& it) : access_(access), it_(it) {
  {
    std::lock_guard lock(access_.mutex_);
    access_.running_ = &it;
  }
  access_.changed_.notify_all();
  access_.take();
  it.sleepMs = [this](std::int64_t ms) {
    access_.give();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    access_.take();
  };
}

void ExecutionAccess::Run::betweenTurns(WakeSignal& wake, std::function<void(interp::Interpreter&)> pass) {
  it_.sleepMs = [this, &wake, pass = std::move(pass)](std::int64_t ms) {
    // The deadline is fixed once, so passes do not lengthen the pause.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    access_.give();
    while (wake.waitUntil(until)) {
      access_.take();
      pass(it_);
      access_.give();
    }
    access_.take();
  };
}

ExecutionAccess::Run::~Run() {
  {
    std::lock_guard lock(access_.mutex_);
    access_.running_ = nullptr;
    access_.held_ = false;
  }
  access_.changed_.notify_all();
  // The former function captured this Run, which ends here.
  it_.sleepMs = [](std::int64_t ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

}  // namespace engine::services

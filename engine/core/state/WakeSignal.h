#pragma once
// Work handed to a sleeping thread: the writer notes it and wakes the
// thread; the thread sleeps until its clock's next turn unless work comes
// first.
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace engine {

class WakeSignal {
 public:
  void notify() {
    {
      std::lock_guard lock(mutex_);
      pending_ = true;
    }
    changed_.notify_all();
  }

  // Sleeps until work is noted or `until` has come; true (and the note
  // taken) when work woke it.
  bool waitUntil(std::chrono::steady_clock::time_point until) {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_until(lock, until, [&] { return pending_; })) return false;
    pending_ = false;
    return true;
  }

  // Forgets a note, for work that is about to be taken up anyway.
  void clear() {
    std::lock_guard lock(mutex_);
    pending_ = false;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool pending_ = false;
};

}  // namespace engine

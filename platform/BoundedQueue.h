#pragma once
// A list shared between threads: a mutex, a fixed capacity, writers that
// wait a bounded time for room, and a reader that takes everything pending
// under one short lock. The lock is only ever held for a copy or a swap.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace platform {

// How long a writer keeps trying: `pauses` pauses of `pause` each.
struct WaitPolicy {
  int pauses = 0;
  std::chrono::milliseconds pause{0};
  std::chrono::milliseconds total() const { return pause * pauses; }
};

enum class PushResult { Queued, Full };

template <class T>
class BoundedQueue {
 public:
  explicit BoundedQueue(std::size_t capacity) : capacity_(capacity) { items_.reserve(capacity); }

  BoundedQueue(const BoundedQueue&) = delete;
  BoundedQueue& operator=(const BoundedQueue&) = delete;

  // Appends when there is room within the policy's time.
  PushResult push(T item, WaitPolicy wait = {}) {
    std::unique_lock lock(mutex_);
    if (!room_.wait_for(lock, wait.total(), [&] { return items_.size() < capacity_; }))
      return PushResult::Full;
    items_.push_back(std::move(item));
    lock.unlock();
    pending_.notify_one();
    return PushResult::Queued;
  }

  // Appends in order while there is room, without waiting; how many went in.
  std::size_t pushWhileRoom(std::vector<T> items) {
    std::size_t n = 0;
    {
      std::lock_guard lock(mutex_);
      for (T& item : items) {
        if (items_.size() >= capacity_) break;
        items_.push_back(std::move(item));
        ++n;
      }
    }
    if (n) pending_.notify_one();
    return n;
  }

  // The oldest item, taken out; none when the queue is empty.
  std::optional<T> takeFirst() {
    std::optional<T> out;
    {
      std::lock_guard lock(mutex_);
      if (items_.empty()) return out;
      out = std::move(items_.front());
      items_.erase(items_.begin());
    }
    room_.notify_all();
    return out;
  }

  // Everything pending, in order; the queue is empty afterwards.
  std::vector<T> takeAll() {
    std::vector<T> out;
    {
      std::lock_guard lock(mutex_);
      out.swap(items_);
    }
    room_.notify_all();
    return out;
  }

  // Like takeAll, but waits up to `wait` for something to arrive.
  template <class Rep, class Period>
  std::vector<T> takeAllWaiting(std::chrono::duration<Rep, Period> wait) {
    std::vector<T> out;
    {
      std::unique_lock lock(mutex_);
      pending_.wait_for(lock, wait, [&] { return !items_.empty(); });
      out.swap(items_);
    }
    room_.notify_all();
    return out;
  }

  // Wakes a reader waiting in takeAllWaiting.
  void wake() { pending_.notify_all(); }

  // New capacity; drops what is pending (a run's lists are made anew).
  void reset(std::size_t capacity) {
    {
      std::lock_guard lock(mutex_);
      capacity_ = capacity;
      items_.clear();
      items_.reserve(capacity);
    }
    room_.notify_all();
  }

  std::size_t size() const {
    std::lock_guard lock(mutex_);
    return items_.size();
  }
  bool empty() const { return size() == 0; }
  std::size_t capacity() const {
    std::lock_guard lock(mutex_);
    return capacity_;
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable room_;
  std::condition_variable pending_;
  std::size_t capacity_;
  std::vector<T> items_;
};

}  // namespace platform

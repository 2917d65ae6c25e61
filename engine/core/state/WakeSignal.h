#pragma once
// Work handed to a sleeping thread: the writer notes it and wakes the
// thread; the thread sleeps until its clock's next turn unless work comes
// first. The sleep is a poll on an event counter with a relative time-out,
// like the turns' own sleeps, so a shifted or sped-up clock paces both
// alike.
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <thread>

namespace engine {

class WakeSignal {
 public:
  WakeSignal() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
  ~WakeSignal() {
    if (fd_ >= 0) ::close(fd_);
  }
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  void notify() {
    const std::uint64_t one = 1;
    if (fd_ < 0) return;
    while (::write(fd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
  }

  // Sleeps until work is noted or `until` has come; true (and the note
  // taken) when work woke it.
  bool waitUntil(std::chrono::steady_clock::time_point until) {
    for (;;) {
      if (take()) return true;
      const auto left = until - std::chrono::steady_clock::now();
      if (left <= std::chrono::steady_clock::duration::zero()) return false;
      const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
      if (fd_ < 0) {
        std::this_thread::sleep_for(left);
        return false;
      }
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, static_cast<int>(ms));
    }
  }

  // Forgets a note, for work that is about to be taken up anyway.
  void clear() { take(); }

 private:
  bool take() {
    std::uint64_t count = 0;
    return fd_ >= 0 && ::read(fd_, &count, sizeof count) == static_cast<ssize_t>(sizeof count) && count > 0;
  }

  int fd_;
};

}  // namespace engine

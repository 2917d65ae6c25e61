#include "commlib/HostNotifier.h"

namespace commlib {

void HostNotifier::set(platform::WindowHandle window, unsigned message) {
  std::lock_guard<std::mutex> lock(mutex_);
  window_ = window;
  message_ = message;
}

bool HostNotifier::registered() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return window_ != 0;
}

void HostNotifier::post(std::intptr_t lParam) {
  // Posting under the lock keeps set() from returning while a post to the
  // old receiver is under way; receivers only queue and return.
  std::lock_guard<std::mutex> lock(mutex_);
  if (window_ != 0) platform::postMessage(window_, message_, 0, lParam);
}

}  // namespace commlib

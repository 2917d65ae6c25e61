#pragma once
// The host window that the callback server tells about new input, and the
// message number it posts. Set on the host's thread, used on the server's.
#include <cstdint>
#include <mutex>

#include "platform/WindowMessages.h"

namespace commlib {

class HostNotifier {
 public:
  static constexpr std::intptr_t InputListHasRecords = 1;
  static constexpr std::intptr_t EventBufferHasText = 2;

  // Once this returns, the previous receiver is never posted to again.
  void set(platform::WindowHandle window, unsigned message);
  bool registered() const;
  // Posts (message, 0, lParam) when a window is registered.
  void post(std::intptr_t lParam);

 private:
  mutable std::mutex mutex_;
  platform::WindowHandle window_ = 0;
  unsigned message_ = 0;
};

}  // namespace commlib

#pragma once
// A call to a peer on a thread of its own while the window's event loop
// keeps running through the user port, so a peer that accepts and never
// answers holds the call, not the window. The call's own time-outs bound
// it; the caller gets its result as if it had called directly.
#include <functional>

#include "platform/UserPort.h"

namespace hardware {

// A call that returns within this time is waited for without running the
// event loop: no window event comes in between and no wait is shown.
inline constexpr int kQuietCallMs = 250;

// busy(true) when the call outlasts kQuietCallMs, busy(false) when it has
// returned. A closing window ends the port's wait; the call is still
// awaited (bounded by its own time-outs) before this returns.
int CallOffWindow(platform::UserPort& port, const std::function<int()>& call,
                  const std::function<void(bool)>& busy = {});

}  // namespace hardware

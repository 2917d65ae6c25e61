#include "configurator/hardware/core/OffWindowCall.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace hardware {

namespace {
// Longer than any call of the library (connect and answer time-outs); the
// join below waits for the rest should the port's wait end sooner.
constexpr int kLongestCallMs = 60000;
}  // namespace

int CallOffWindow(platform::UserPort& port, const std::function<int()>& call,
                  const std::function<void(bool)>& busy) {
  std::mutex m;
  std::condition_variable returned;
  bool done = false, waiting = false;
  int result = 0;
  std::thread worker([&] {
    const int r = call();
    bool wake = false;
    {
      std::lock_guard<std::mutex> hold(m);
      result = r;
      done = true;
      wake = waiting;
    }
    returned.notify_all();
    if (wake) port.wake();  // the window's wait looks at once
  });
  bool quick = false;
  {
    std::unique_lock<std::mutex> hold(m);
    quick = returned.wait_for(hold, std::chrono::milliseconds(kQuietCallMs), [&] { return done; });
    waiting = !quick;
  }
  if (!quick) {
    if (busy) busy(true);
    port.waitUntil(
        [&] {
          std::lock_guard<std::mutex> hold(m);
          return done;
        },
        kLongestCallMs, 50);
    if (busy) busy(false);
  }
  worker.join();
  return result;
}

}  // namespace hardware

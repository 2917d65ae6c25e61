#include "engine/taskrunner/EndSignal.h"

#include <csignal>

namespace engine {
namespace {

std::atomic<bool> gEndSignal{false};
static_assert(std::atomic<bool>::is_always_lock_free);

extern "C" void onEndSignal(int) {
  gEndSignal.store(true);
}

}  // namespace

const std::atomic<bool>& installEndSignals() {
  struct sigaction action {};
  action.sa_handler = onEndSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // A starter may block the signals until the handlers are in place; one
  // that arrived meanwhile is delivered now and ends the engine in order.
  sigset_t ends;
  sigemptyset(&ends);
  sigaddset(&ends, SIGTERM);
  sigaddset(&ends, SIGINT);
  sigprocmask(SIG_UNBLOCK, &ends, nullptr);
  return gEndSignal;
}

}  // namespace engine

/*
 * Turns SIGTERM and SIGINT into a flag to be polled, and ignores SIGPIPE.
 */
#include "links/core/StopSignal.h"

#include <csignal>

namespace links {

namespace {
volatile std::sig_atomic_t signalled = 0;
extern "C" void onStopSignal(int) {
  signalled = 1;
}
}  // namespace

void installStopSignals() {
  struct sigaction action {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
  // Without this, writing to a connection the peer has closed could end the process instead of
  // returning an error.
  std::signal(SIGPIPE, SIG_IGN);
}

bool stopSignalled() {
  return signalled != 0;
}

}  // namespace links

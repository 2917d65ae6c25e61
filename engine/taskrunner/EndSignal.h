#pragma once
// SIGTERM and SIGINT, the close message of this platform, ask the engine
// for its ordered end.
#include <atomic>

namespace engine {

// Installs the handlers once and unblocks both signals; the flag is set
// when either arrives.
const std::atomic<bool>& installEndSignals();

}  // namespace engine

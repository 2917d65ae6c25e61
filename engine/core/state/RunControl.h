#pragma once
// Run-control flags of the engine: each written by the thread named beside
// it and polled by the others.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

struct RunControl {
  std::atomic<bool> endRequested{false};                // main thread (end signal); server methods
  std::atomic<bool> stopRequested{false};               // main thread; server methods
  std::atomic<bool> restartRequested{false};            // server methods; main thread clears it
  std::atomic<bool> executionRunning{false};            // execution thread
  std::atomic<bool> serverStopRequested{false};         // main thread
  std::atomic<bool> noHardware{false};                  // main thread, from the command line
  std::atomic<bool> noHomeMatic{false};                 // main thread, at program load
  std::atomic<std::int32_t> interfaceInitRequested{0};  // server methods; main thread
  std::atomic<bool> centralInit2000Ok{false};           // main thread
  std::atomic<bool> centralInit2001Ok{false};           // main thread
  std::atomic<bool> centralInit2010Ok{false};           // main thread
  std::atomic<std::int32_t> centralType{0};             // main thread
  std::atomic<bool> decimalPointOn{false};              // execution thread
};

// A "getinterfaces" request left for the main loop.
struct InterfaceQuery {
  std::int32_t kind = 0;
  std::int32_t type = 0;
  std::string hostAndPort;
};

// Set by the server thread, taken by the main thread.
class PendingInterfaceQuery {
 public:
  void set(InterfaceQuery query);
  // The pending request, cleared; none when nothing waits.
  std::optional<InterfaceQuery> take();
  bool pending() const { return pending_.load(); }

 private:
  std::mutex mutex_;
  std::atomic<bool> pending_{false};
  InterfaceQuery query_;
};

}  // namespace engine

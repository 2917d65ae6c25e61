#pragma once
// The state one interface program shares between its threads: flags read at
// each turn of the loops, and the engine URL and configuration target, which
// are copied out under a lock.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace links {

struct ConfigTarget {
  std::string url;  // empty when none is registered
  std::string id;
  std::int64_t registeredMs = 0;
  std::int64_t timeoutMs = 0;  // 0: none
  bool empty() const { return url.empty(); }
};

class LinkState {
 public:
  std::atomic<bool> end{false};
  std::atomic<bool> run{false};
  std::atomic<bool> startRequest{false};
  // Gate of events to the engine: `engineActive` or, in the serial-port
  // program, `engineReachable`.
  std::atomic<bool> engineActive{true};
  std::atomic<bool> serverStop{false};
  std::atomic<bool> deviceServerStop{false};
  std::atomic<std::int64_t> lastSendMs{0};

  void setEngineUrl(std::string url);
  std::string engineUrl() const;

  void setTarget(std::string url, std::string id, std::int64_t nowMs, std::int64_t timeoutMs);
  // New time-out counted from now; the URL stays.
  void restartTarget(std::int64_t nowMs, std::int64_t timeoutMs);
  void clearTarget();
  ConfigTarget target() const;
  // The target when it is due to lapse at nowMs under the rule (and then
  // cleared), else an empty one.
  ConfigTarget takeLapsedTarget(std::int64_t nowMs, bool fromTwo);

 private:
  mutable std::mutex mutex_;
  std::string engineUrl_;
  ConfigTarget target_;
};

}  // namespace links

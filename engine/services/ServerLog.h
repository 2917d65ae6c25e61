#pragma once
// Log lines that callers of the server cause, bounded under load: the
// sign-on lines share the link programs' throttle (a few per window, then
// a count), and a caller refused for its network gets one line per address
// and minute. Written from the server's thread, flushed by the main loop.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "engine/core/EngineLog.h"
#include "platform/LineThrottle.h"

namespace engine::services {

class ServerLog {
 public:
  static constexpr std::int64_t kRefusedWindowMs = 60000;
  // Addresses remembered at once; beyond, refusals are only counted.
  static constexpr std::size_t kRefusedAddresses = 1024;

  using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic
  explicit ServerLog(EngineLog& log, Clock clock = {});

  // "Signon Visu" + host + " -> " + slot number plus 1, level 3.
  void signOn(const std::string& host, int slot);
  // A connection closed for its network (address in host order).
  void refused(std::uint32_t address);
  // A sign-on from caller that named another host for its callback; one
  // line per caller and minute.
  void signOnRefused(std::uint32_t caller, const std::string& host);
  // Reports the lines held back whose window has passed.
  void flush();

 private:
  EngineLog& log_;
  Clock clock_;
  std::mutex mutex_;
  platform::LineThrottle throttle_;
  // Whether the address's line is due (once per window), under mutex_;
  // held counts the addresses left out for want of room.
  bool due(std::map<std::uint32_t, std::int64_t>& writtenAt, std::uint32_t address, std::uint64_t& held);

  std::map<std::uint32_t, std::int64_t> refusedAt_;  // address: when its line was written
  std::uint64_t refusedHeld_ = 0;                    // refusals not written for want of room
  std::map<std::uint32_t, std::int64_t> signOnRefusedAt_;
  std::uint64_t signOnRefusedHeld_ = 0;
};

}  // namespace engine::services

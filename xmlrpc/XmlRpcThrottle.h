#pragma once
// Error lines of a server under load: each kind of line (its format) is
// written a few times per window; the rest are counted and reported once
// when the next window begins, so a flood of bad clients cannot flood the
// log.
#include <chrono>
#include <cstdint>
#include <map>

namespace XmlRpc {

class ErrorThrottle {
 public:
  static constexpr int kLinesPerWindow = 3;
  static constexpr std::chrono::seconds kWindow{30};

  // Passes the formatted line to writeError unless its kind is over the
  // window's allowance.
  void error(const char* format, ...) __attribute__((format(printf, 2, 3)));
  // Reports the kinds whose window has passed with lines held back.
  void flush();
  // Lines held back so far, over all kinds.
  std::uint64_t suppressed() const { return suppressed_; }

 private:
  struct Kind {
    std::chrono::steady_clock::time_point windowStart{};
    int written = 0;
    std::uint64_t held = 0;
  };
  std::map<const char*, Kind> kinds_;
  std::uint64_t suppressed_ = 0;
};

// Milliseconds of the monotonic clock.
std::int64_t monotonicMs();

}  // namespace XmlRpc

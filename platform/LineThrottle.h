#pragma once
// Console lines of a server under load: each kind of line is written a few
// times per window of 30 s; the rest are counted and reported in one line
// once the window has passed, so a busy or hostile peer cannot flood the
// console.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace platform {

class LineThrottle {
 public:
  static constexpr int kLinesPerWindow = 3;
  static constexpr std::int64_t kWindowMs = 30000;

  using Sink = std::function<void(const std::string& line)>;
  using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic

  // Without a clock the monotonic clock of the process counts.
  explicit LineThrottle(Sink sink, Clock clock = {});

  void setSink(Sink sink) { sink_ = std::move(sink); }
  // Writes the line unless its kind has used up the window's allowance.
  void write(const std::string& kind, const std::string& line);
  // Reports the kinds whose window has passed with lines held back.
  void flush();
  // Milliseconds until the next report is due; -1 when nothing is held.
  int msUntilDue() const;

 private:
  struct Kind {
    std::int64_t windowStartMs = 0;
    int written = 0;
    std::uint64_t held = 0;
  };
  void report(const std::string& kind, Kind& k);

  Sink sink_;
  Clock clock_;
  std::map<std::string, Kind> kinds_;
};

}  // namespace platform

/*
 * Counts lines per kind in a map, passes the first few of a window to the sink and only counts the
 * rest. The held count goes out with the kind's next write after the window, or through flush,
 * which a caller can time with msUntilDue. The map has no lock, so calls must not overlap.
 */
#include "platform/LineThrottle.h"

#include <chrono>

namespace platform {

LineThrottle::LineThrottle(Sink sink, Clock clock) : sink_(std::move(sink)), clock_(std::move(clock)) {
  if (!clock_)
    clock_ = [] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(
                 std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
}

void LineThrottle::report(const std::string& kind, Kind& k) {
  if (k.held > 0 && sink_)
    sink_(kind + ": " + std::to_string(k.held) + " weitere Meldungen in 30 s zurueckgehalten");
  k.held = 0;
}

void LineThrottle::write(const std::string& kind, const std::string& line) {
  const std::int64_t now = clock_();
  Kind& k = kinds_[kind];
  // A new kind has written 0, so its first line opens the window. After lines at 0, 1, 2 and 3 ms
  // the fourth is held; one at 30000 ms first reports 1 held.
  if (k.written == 0 || now - k.windowStartMs >= kWindowMs) {
    report(kind, k);
    k.windowStartMs = now;
    k.written = 0;
  }
  if (k.written >= kLinesPerWindow) {
    ++k.held;
    return;
  }
  ++k.written;
  if (sink_) sink_(line);
}

void LineThrottle::flush() {
  const std::int64_t now = clock_();
  for (auto& [kind, k] : kinds_) {
    if (k.held == 0 || now - k.windowStartMs < kWindowMs) continue;
    report(kind, k);
    // The next line of the kind opens a new window.
    k.written = 0;
  }
}

int LineThrottle::msUntilDue() const {
  const std::int64_t now = clock_();
  std::int64_t due = -1;
  for (const auto& [kind, k] : kinds_) {
    if (k.held == 0) continue;
    const std::int64_t left = k.windowStartMs + kWindowMs - now;
    const std::int64_t wait = left > 0 ? left : 0;
    if (due < 0 || wait < due) due = wait;
  }
  return static_cast<int>(due);
}

}  // namespace platform

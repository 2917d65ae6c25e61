/*
 * Limits repeated error lines by keeping, per format, a window start, a count written and a count
 * held. error() opens windows and either writes or counts; flush() reports kinds that have fallen
 * silent, which error() would mention only at their next line.
 */
#include "xmlrpc/XmlRpcThrottle.h"

#include <cstdarg>
#include <cstdio>

#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

std::int64_t monotonicMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

namespace {

void reportHeld(std::uint64_t held, const char* format) {
  writeError("%llu weitere Meldungen wie \"%.60s\" zurueckgehalten.", static_cast<unsigned long long>(held),
             format);
}

}  // namespace

void ErrorThrottle::flush() {
  const auto now = std::chrono::steady_clock::now();
  for (auto& [format, kind] : kinds_) {
    if (kind.held == 0 || now - kind.windowStart < kWindow) continue;
    reportHeld(kind.held, format);
    kind.held = 0;
    kind.written = 0;
  }
}

void ErrorThrottle::error(const char* format, ...) {
  const auto now = std::chrono::steady_clock::now();
  // Keyed by the pointer, not the text, so the format must outlive the map, as a literal does.
  Kind& kind = kinds_[format];
  if (kind.written == 0 || now - kind.windowStart >= kWindow) {
    if (kind.held > 0) reportHeld(kind.held, format);
    kind.windowStart = now;
    kind.written = 0;
    kind.held = 0;
  }
  // Of five lines of one kind within a window, three are written and held ends at 2.
  if (kind.written >= kLinesPerWindow) {
    ++kind.held;
    ++suppressed_;
    return;
  }
  ++kind.written;
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  writeError("%s", line);
}

}  // namespace XmlRpc

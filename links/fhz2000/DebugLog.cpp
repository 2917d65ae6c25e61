/*
 * Probes for the trace file once, in read mode so that it is never created, then appends while the
 * flag is set.
 */
#include "links/fhz2000/DebugLog.h"

#include <cstdio>

namespace links::fhz {

std::string utcStamp(std::int64_t utc) {
  // The second remainder keeps negative times in range: -1 becomes 86399, shown as 23:59:59.
  const std::int64_t s = ((utc % 86400) + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d\n", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

void DebugLog::openIfPresent(const std::string& path, std::int64_t utcNow) {
  std::FILE* probe = std::fopen(path.c_str(), "r");
  if (!probe) return;
  std::fclose(probe);
  file_.setPath(path);
  on_ = true;
  write("FHZ2000 Debug-Log activated at " + utcStamp(utcNow));
}

void DebugLog::write(const std::string& text) {
  if (on_) file_.append(text);
}

void DebugLog::close() {
  on_ = false;
  file_.close();
}

}  // namespace links::fhz

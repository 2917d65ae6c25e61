#include "links/fhz2000/DebugLog.h"

namespace links::fhz {

std::string utcStamp(std::int64_t utc) {
  const std::int64_t s = ((utc % 86400) + 86400) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d\n", static_cast<int>(s / 3600),
                static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
  return text;
}

DebugLog::~DebugLog() {
  close();
}

void DebugLog::openIfPresent(const std::string& path, std::int64_t utcNow) {
  std::FILE* probe = std::fopen(path.c_str(), "r");
  if (!probe) return;
  std::fclose(probe);
  std::lock_guard lock(mutex_);
  file_ = std::fopen(path.c_str(), "a");
  if (file_) {
    std::fputs(("FHZ2000 Debug-Log activated at " + utcStamp(utcNow)).c_str(), file_);
    std::fflush(file_);
  }
}

void DebugLog::write(const std::string& text) {
  std::lock_guard lock(mutex_);
  if (!file_) return;
  std::fputs(text.c_str(), file_);
  std::fflush(file_);
}

void DebugLog::close() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace links::fhz

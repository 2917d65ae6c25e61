#pragma once
// The FHZ 2000 program's debug trace: on only when "FHZ2000Debug.cfg" can
// be read at start; that file then takes the lines, appended.
#include <atomic>
#include <cstdint>
#include <string>

#include "platform/AppendFile.h"

namespace links::fhz {

class DebugLog {
 public:
  // Starts the trace when the file exists and is readable.
  void openIfPresent(const std::string& path, std::int64_t utcNow);
  bool on() const { return on_; }
  void write(const std::string& text);
  void close();

 private:
  std::atomic<bool> on_{false};
  platform::AppendFile file_;
};

// "%02d:%02d:%02d\n" of the UTC time of day.
std::string utcStamp(std::int64_t utcSeconds);

}  // namespace links::fhz

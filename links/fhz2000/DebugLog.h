#pragma once
// The FHZ 2000 program's debug trace: on only when "FHZ2000Debug.cfg" can
// be read at start; that file then takes the lines, appended.
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

namespace links::fhz {

class DebugLog {
 public:
  DebugLog() = default;
  ~DebugLog();
  DebugLog(const DebugLog&) = delete;
  DebugLog& operator=(const DebugLog&) = delete;

  // Opens the file for appending when it exists and is readable.
  void openIfPresent(const std::string& path, std::int64_t utcNow);
  bool on() const { return file_ != nullptr; }
  void write(const std::string& text);
  void close();

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

// "%02d:%02d:%02d\n" of the UTC time of day.
std::string utcStamp(std::int64_t utcSeconds);

}  // namespace links::fhz

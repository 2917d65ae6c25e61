#pragma once
// The system log "syslog.txt": lines "time: message extra", written by
// level, from any thread.
#include <atomic>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/PlatformPieces.h"

namespace engine {

class EngineLog {
 public:
  explicit EngineLog(const EngineClock& clock) : clock_(clock) {}

  // History and write folders from "PFHIST=" and
  // "PFWRITE=" (plain prefixes), and the paths of "syslog.txt" and
  // "history.hst".
  void setLogFileNames(std::string_view historyFolder, std::string_view writeFolder);
  std::string historyFolder() const;
  std::string writeFolder() const;

  // True when the line was written. Written when level is at
  // most the log level, logging is on or force is set, and a path is set.
  bool writeLog(int level, std::string_view message, std::string_view extra = {}, bool force = false);

  // The value of the log-level object, 1 when there is none.
  void setLevel(int level) { level_.store(level); }
  int level() const { return level_.load(); }

  void setLoggingOn(bool on);
  bool loggingOn() const { return loggingOn_.load(); }

  AppendFile& syslogFile() { return syslog_; }
  AppendFile& historyFile() { return history_; }

 private:
  const EngineClock& clock_;
  std::atomic<int> level_{1};
  std::atomic<bool> loggingOn_{false};
  mutable std::mutex foldersMutex_;
  std::string historyFolder_;
  std::string writeFolder_;
  AppendFile syslog_;
  AppendFile history_;
};

}  // namespace engine

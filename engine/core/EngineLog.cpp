/*
 * Keeps the two output folders and writes the system log from any thread. Log switch and level are
 * atomics, while the folder strings need their mutex and are handed out as copies.
 */
#include "engine/core/EngineLog.h"

#include "engine/core/FileFailures.h"
#include "engine/core/LogMessages.h"
#include "engine/core/ValueText.h"

namespace engine {

void EngineLog::setLogFileNames(std::string_view historyFolder, std::string_view writeFolder) {
  {
    std::lock_guard lock(foldersMutex_);
    historyFolder_ = historyFolder;
    writeFolder_ = writeFolder;
  }
  const std::string folder(historyFolder);
  history_.setPath(folder + kHistoryName);
  syslog_.setPath(folder + kSyslogName);
}

std::string EngineLog::historyFolder() const {
  std::lock_guard lock(foldersMutex_);
  return historyFolder_;
}

std::string EngineLog::writeFolder() const {
  std::lock_guard lock(foldersMutex_);
  return writeFolder_;
}

bool EngineLog::writeLog(int level, std::string_view message, std::string_view extra, bool force) {
  // force overrides the switch but not the level: a forced line of level 2 is still dropped at log
  // level 1.
  if (level > level_.load() || !(loggingOn_.load() || force)) return false;
  std::string line = formatTimestamp(clock_.localNow(), '/');
  line += ": ";
  line += message;
  line += extra;
  line += '\n';
  if (syslog_.append(line)) return true;
  // An empty path means that no log is set up yet, which is not reported as a failure.
  if (!syslog_.path().empty()) reportFileFailure("syslog", "Error writing " + syslog_.path());
  return false;
}

void EngineLog::setLoggingOn(bool on) {
  loggingOn_.store(on);
  if (!on) syslog_.close();
}

}  // namespace engine

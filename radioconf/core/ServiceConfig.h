#pragma once
// The settings of the BidCoS service's "bidcos.conf" as the tool holds
// them: the global keys as read, the selected log level and the interfaces.
#include <string>

#include "radioconf/core/InterfaceList.h"

namespace radioconf {

// The entries of the log-level list, levels 1 to 6.
inline constexpr const char* kLogLevelNames[] = {"Debug", "Warnung1", "Info", "Notiz", "Warnung2", "Fehler"};
inline constexpr int kLogLevelCount = 6;
// "Fehler" is selected until the file says otherwise.
inline constexpr int kDefaultLogLevelIndex = 5;

struct ServiceConfig {
  std::string ListenPort;
  std::string LogLevel;
  std::string PersistKeys;
  std::string DeviceDescriptionDir;
  std::string DeviceFilesDir;
  std::string KeyFile;
  std::string AddressFile;
  std::string LogDestination;
  std::string LogFilename;
  bool logFilenameRead = false;  // the file had a "Log Filename" line

  // Position in the level list; -1 when no level is selected.
  int logLevelIndex = kDefaultLogLevelIndex;

  InterfaceList interfaces;
};

}  // namespace radioconf

#pragma once
// The updaters' settings (key "Updaters\SETTINGS"): server addresses and the
// public key that update packages must be signed with.
#include <string>

namespace updaters {

struct UpdaterSettings {
  std::string updateServer;    // UpdateServer: host[:port] of the information pages
  std::string fallbackServer;  // FallbackServer: the generic updater's second try
  std::string countServer;     // CountServer: host of the counting page
  std::string downloadPage;    // DownloadPage: the manual download page
  std::string publicKey;       // PublicKeyFile: PEM file; none: no package is started
  std::string programFolder;   // ProgramFolder: where the tables live; empty: the updater's own folder

  static UpdaterSettings load();
};

// "<program folder>_updatetemp", created (mode 0700) when missing; empty when
// it cannot be created. programFolder ends with '/'.
std::string makeDownloadFolder(const std::string& programFolder);

}  // namespace updaters

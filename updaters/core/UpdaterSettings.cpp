/*
 * Loads the updaters' settings with their defaults and creates the download folder.
 */
#include "updaters/core/UpdaterSettings.h"

#include "platform/AtomicFile.h"
#include "platform/SettingsStore.h"

namespace updaters {

UpdaterSettings UpdaterSettings::load() {
  const platform::SettingsStore s("Updaters\\SETTINGS");
  UpdaterSettings u;
  u.updateServer = s.readString("UpdateServer", "update.velmorandi.de");
  u.fallbackServer = s.readString("FallbackServer", "update2.velmorandi.de");
  u.countServer = s.readString("CountServer", "www.velmorandi.de");
  u.downloadPage = s.readString("DownloadPage", "http://www.velmorandi.de/download");
  u.publicKey = s.readString("PublicKeyFile", "");
  u.programFolder = s.readString("ProgramFolder", "");
  // Callers append file names directly, so the slash is added here. An empty folder stays empty,
  // as a lone "/" would mean the root.
  if (!u.programFolder.empty() && u.programFolder.back() != '/') u.programFolder.push_back('/');
  return u;
}

std::string makeDownloadFolder(const std::string& programFolder) {
  const std::string folder = programFolder + "_updatetemp";
  // Mode 0700 keeps other users out of the folder where packages are verified and started.
  return platform::makeFolders(folder, 0700) ? folder : std::string();
}

}  // namespace updaters

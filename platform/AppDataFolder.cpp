/*
 * Asks the settings on each call and adds a '/' only where the configured folder lacks one.
 */
#include "platform/AppDataFolder.h"

#include "platform/SettingsStore.h"
#include "platform/XdgFolders.h"

namespace platform {

std::string commonAppDataFolder() {
  std::string folder = SettingsStore("Platform").readString("CommonAppData", "");
  if (folder.empty()) return xdgFolder("XDG_DATA_HOME", ".local/share") + "Velmorandi/";
  if (folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace platform

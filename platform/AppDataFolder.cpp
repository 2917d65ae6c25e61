#include "platform/AppDataFolder.h"

#include <cstdlib>

#include "platform/SettingsStore.h"

namespace platform {

namespace {

std::string defaultFolder() {
  std::string base;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.local/share";
  }
  if (base.back() != '/') base.push_back('/');
  return base + "Velmorandi/";
}

}  // namespace

std::string commonAppDataFolder() {
  std::string folder = SettingsStore("Platform").readString("CommonAppData", "");
  if (folder.empty()) return defaultFolder();
  if (folder.back() != '/') folder.push_back('/');
  return folder;
}

}  // namespace platform

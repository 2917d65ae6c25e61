/*
 * Joins the user's data folder and the program name into a path and creates it.
 */
#include "platform/UserDataFolder.h"

#include <filesystem>

#include "platform/XdgFolders.h"

namespace platform {

std::string userDataFolder(const std::string& program) {
  const std::string folder = xdgFolder("XDG_DATA_HOME", ".local/share") + "Velmorandi/" + program + "/";
  std::error_code ec;
  // With ec a file system error does not throw; the path is returned either way.
  std::filesystem::create_directories(folder, ec);
  return folder;
}

}  // namespace platform

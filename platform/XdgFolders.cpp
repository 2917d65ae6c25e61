/*
 * Builds a base folder from the environment; a relative XDG value counts as unset, so HOME
 * "/home/a" with ".config" gives "/home/a/.config/".
 */
#include "platform/XdgFolders.h"

#include <cstdlib>

namespace platform {

std::string xdgFolder(const char* variable, const char* belowHome) {
  std::string base;
  if (const char* xdg = std::getenv(variable); xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/" + belowHome;
  }
  if (base.back() != '/') base.push_back('/');
  return base;
}

}  // namespace platform

#pragma once
// The folder of one program's user data (projects and their backups, the
// global data file, error logs, the client's views and connections):
// $XDG_DATA_HOME/Velmorandi/<program>/ (~/.local/share/... when unset). The
// program folder is what we ship and may be read-only; a setting that names
// a folder still wins over this default.
#include <string>

namespace platform {

// With a trailing '/'; the folder and its parents are made when missing.
std::string userDataFolder(const std::string& program);

}  // namespace platform

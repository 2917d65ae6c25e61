#pragma once
// The folder for data shared by the system's programs and the services
// beside them: the setting "CommonAppData" of the key "Platform", else
// $XDG_DATA_HOME/Velmorandi/ (~/.local/share/Velmorandi/ when unset).
#include <string>

namespace platform {

// With a trailing '/'.
std::string commonAppDataFolder();

}  // namespace platform

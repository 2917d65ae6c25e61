#pragma once
// The user's base folders: the XDG variable when it holds an absolute
// path, else the folder below $HOME (/tmp when HOME is unset).
#include <string>

namespace platform {

// xdgFolder("XDG_CONFIG_HOME", ".config"); with a trailing '/'.
std::string xdgFolder(const char* variable, const char* belowHome);

}  // namespace platform

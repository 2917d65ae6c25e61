#pragma once
// Paths named by callers stay inside the engine's working folder.
#include <string>

namespace engine::services {

// False for an empty path, an absolute one and one with a ".." part.
bool isPeerPathConfined(const std::string& path);

}  // namespace engine::services

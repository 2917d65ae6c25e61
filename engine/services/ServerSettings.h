#pragma once
// Settings of the engine's server from "@CONFIG" lines:
//   RPCNETS=a.b.c.d/n;...   networks whose hosts may call
#include <string>
#include <vector>

namespace engine::services {

struct ServerSettings {
  std::vector<std::string> networks;  // empty: the library's default
};

// False, with the line, when a line is malformed.
bool parseServerSettings(const std::vector<std::string>& lines, ServerSettings& settings, std::string& error);

}  // namespace engine::services

/*
 * Collects the central's address first, then each present interface's host and every module's
 * address; duplicates and empty addresses stay in the list.
 */
#include "engine/services/DeviceLinks.h"

namespace engine::services {

std::vector<std::string> configuredHosts(const EngineState& state, const ProgramTables& tables) {
  std::vector<std::string> hosts{state.config.centralAddress};
  for (const auto& r : tables.interfaces)
    if (r) hosts.push_back(r->hostAddress);
  for (const TModule& m : tables.modules) hosts.push_back(m.ipAddress);
  return hosts;
}

}  // namespace engine::services

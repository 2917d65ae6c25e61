/*
 * Reads the call and watch settings from "KEY=seconds" lines into milliseconds, skipping other
 * keys. A later line for the same key wins, and on a malformed line the values already read stay
 * set.
 */
#include "engine/services/RegistrationSettings.h"

#include "engine/core/NumberText.h"

namespace engine::services {

bool isRegistrationKey(const std::string& key) {
  return key == "RPCWATCH" || key == "RPCPINGWAIT" || key == "RPCOUTCONN" || key == "RPCOUTANS";
}

bool parseRegistrationSettings(const std::vector<std::string>& lines, RegistrationSettings& settings,
                               std::string& error) {
  for (const std::string& line : lines) {
    const std::size_t eq = line.find('=');
    const std::string key = line.substr(0, eq);
    if (!isRegistrationKey(key)) continue;
    // A key without "=" is malformed, not skipped.
    bool ok = eq != std::string::npos;
    const std::int32_t n = ok ? leadingInt32Checked(line.substr(eq + 1), ok) : 0;
    // At most 86400 s, which is 86400000 ms and still fits the int timeouts.
    if (!ok || n < 1 || n > 86400) {
      error = line;
      return false;
    }
    const std::int64_t ms = std::int64_t{n} * 1000;
    if (key == "RPCWATCH") settings.watchMs = ms;
    if (key == "RPCPINGWAIT") settings.pingWaitMs = ms;
    if (key == "RPCOUTCONN") settings.timeouts.connectMs = static_cast<int>(ms);
    if (key == "RPCOUTANS") settings.timeouts.answerMs = static_cast<int>(ms);
  }
  return true;
}

}  // namespace engine::services

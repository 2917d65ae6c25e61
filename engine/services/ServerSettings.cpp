/*
 * Reads the server's configuration lines into a ServerSettings, one key per line, and stops at the
 * first line it cannot accept, which it hands back as the error. Registration keys are passed
 * over, while any other unknown key is an error. Settings taken from earlier lines stay in place
 * after a failure, and a repeated key overwrites its earlier value.
 */
#include "engine/services/ServerSettings.h"

#include <arpa/inet.h>

#include "engine/core/NumberText.h"
#include "engine/services/RegistrationSettings.h"
#include "engine/services/ValueItems.h"

namespace engine::services {

bool parseServerSettings(const std::vector<std::string>& lines, ServerSettings& settings,
                         std::string& error) {
  for (const std::string& line : lines) {
    const std::size_t eq = line.find('=');
    // Without "=" eq is npos, so the whole line becomes the key and the value is empty.
    const std::string key = line.substr(0, eq);
    const std::string value = eq == std::string::npos ? std::string() : line.substr(eq + 1);
    // The settings of the outgoing calls are read with the registration.
    if (isRegistrationKey(key)) continue;
    if (key == "RPCNETS") {
      settings.networks = fieldsUntilEmpty(value);
      if (settings.networks.empty()) {
        error = line;
        return false;
      }
    } else if (key == "RPCBIND") {
      in_addr address{};
      if (::inet_pton(AF_INET, value.c_str(), &address) != 1) {
        error = line;
        return false;
      }
      settings.bindAddress = value;
    } else if (key == "RPCIDLE" || key == "RPCREQ" || key == "RPCBUFMB" || key == "RPCCONN") {
      bool ok = true;
      const std::int32_t n = leadingInt32Checked(value, ok);
      // Bounds that keep the server usable: at least one second, one MiB
      // beyond the largest body, eight connections.
      if (!ok || n < 1 || (key == "RPCCONN" && n < 8) || (key != "RPCCONN" && n > 86400)) {
        error = line;
        return false;
      }
      // The upper bound of 86400 keeps the product at 86400000, within 32 bits.
      if (key == "RPCIDLE") settings.limits.idleMs = n * 1000;
      if (key == "RPCREQ") settings.limits.requestMs = n * 1000;
      // Widened before the shift, since 4096 MiB already exceeds 32 bits.
      if (key == "RPCBUFMB") settings.limits.totalBodyBytes = static_cast<std::size_t>(n) << 20;
      if (key == "RPCCONN") settings.limits.connections = n;
    } else {
      error = line;
      return false;
    }
  }
  return true;
}

}  // namespace engine::services

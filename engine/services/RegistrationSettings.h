#pragma once
// Settings of the engine's calls to the central and the interfaces, from
// "@CONFIG" lines:
//   RPCWATCH=s     seconds without an event from a registered port before
//                  it is pinged (default 180)
//   RPCPINGWAIT=s  seconds to wait for an event after the ping, and between
//                  two tries of a registration that failed (default 30)
//   RPCOUTCONN=s   seconds a call may take to connect (default 3)
//   RPCOUTANS=s    seconds a call may wait for its answer (default 5)
#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/OutgoingCall.h"

namespace engine::services {

struct RegistrationSettings {
  std::int64_t watchMs = 180 * 1000;
  std::int64_t pingWaitMs = 30 * 1000;
  CallTimeouts timeouts;
};

// True for the keys above (the server settings leave them alone).
bool isRegistrationKey(const std::string& key);

// False, with the line, when one of the lines above is malformed; the
// other lines are not looked at.
bool parseRegistrationSettings(const std::vector<std::string>& lines, RegistrationSettings& settings,
                               std::string& error);

}  // namespace engine::services

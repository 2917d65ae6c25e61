#pragma once
// The engine's side of the devices' peers: the senders accepted for device
// events, the FS20 repeat filter, and the registration with the central
// and the interfaces.
#include "engine/core/EngineState.h"
#include "engine/services/DeviceIntake.h"
#include "engine/services/Registration.h"

namespace engine::services {

struct DeviceLinks {
  explicit DeviceLinks(EngineState& state) : registration(state) {}
  SenderFilter senders;
  Fs20Filter fs20;  // the server thread only
  Registration registration;
};

// The hosts the program file names: the central of "HDWIP=", the
// interfaces and the modules.
std::vector<std::string> configuredHosts(const EngineState& state, const ProgramTables& tables);

}  // namespace engine::services

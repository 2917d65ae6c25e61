#pragma once
// Sign-on (1001), sign-off (1002) and log-on (1003) of the command channel,
// and the input check of a value sent from a visualisation slot.
#include <cstdint>
#include <string>

#include "engine/services/MethodFrame.h"

namespace engine::services {

// The answer text of code 1001, 1002 or 1003 while execution runs; caller
// is the IPv4 address of the calling client.
XmlRpcValue visuCommand(ServiceContext& ctx, int code, const std::string& request, std::uint32_t caller);

// A value from slot for the object: 0 when it may be queued, -3 when the
// caller is not the slot's host or, while the program lists users, the
// slot has no user or its user has no input right for the object.
int visuInputCheck(ServiceContext& ctx, int slot, std::int32_t objectIndex, std::uint32_t caller);

}  // namespace engine::services

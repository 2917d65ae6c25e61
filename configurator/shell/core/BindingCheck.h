#pragma once
// The device bindings a compiled program cannot reach: a HomeMatic channel
// whose address still lacks its channel number (":?" or no ":") or the
// module's serial number (":1" alone), or an
// actuator channel without a bus to reach the central on.
#include <string>
#include <vector>

#include "configurator/model/Project.h"

namespace shell {

// One German line per object bound to such a channel, in module order.
std::vector<std::string> UnreachableBindings(const model::Project& p);

}  // namespace shell

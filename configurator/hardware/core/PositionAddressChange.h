#pragma once
// The new address of a module whose channels count by their place in the
// device list: a device address with ":" keeps its channel part (":" and at
// most three more), any other gets ":" + its position counted from 1.
#include <string>

#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace hardware {

// false, and nothing changed, when the entry is empty or blank.
bool ChangeAddressByPosition(model::TPSModul& module, const std::string& entry);
// The address button: the warning, the input "Neue Adresse" / "Adresse" (at
// most 32 characters), a blank entry refused with "Ung\xFCltige Adresse".
// true when the address changed.
bool AskAddressByPosition(platform::UserPort& port, model::TPSModul& module);

}  // namespace hardware

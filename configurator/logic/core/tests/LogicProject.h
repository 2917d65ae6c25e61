#pragma once
// A small house for the statement tests: switches, a shutter with a state
// name holding a blank, a lock, a door contact, a text, a thermostat, a
// dimmer, a scene and macros.
#include <memory>

#include "configurator/model/Project.h"

namespace logic::testing {

std::unique_ptr<model::Project> MakeLogicProject();
model::TPSObj& Obj(model::Project& p, const char* name);

}  // namespace logic::testing

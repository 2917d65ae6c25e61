#pragma once
// Assignment lists of variables by index or by name, applied on the
// server thread through the value change.
#include <string>

#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// "index=value;..." items; items with an unknown index are skipped.
void setVariablesByIndex(interp::Interpreter& it, const std::string& list);
// `SetVariablesByName`: "name=value;..." items; 1, or minus the position of
// the first unknown name (the items behind it are not applied).
int setVariablesByName(interp::Interpreter& it, const std::string& list);

}  // namespace engine::services

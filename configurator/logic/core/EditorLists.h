#pragma once
// The free-text editor's list of objects and their variables.
#include <string>
#include <vector>

#include "configurator/model/Project.h"

namespace logic {

// A used object's name and name + "." + each system variable; every
// object's name + "." + each own variable. Sorted.
std::vector<std::string> ObjectVariableEntries(const model::Project& p);

}  // namespace logic

#pragma once
// The current time tables that the engine writes beside the project
// ("ObjTT.TCF", "MacTT.TCF", "PSiTT.TCF") and their deletion before a run
// on this PC or on the user's request.
#include <string>

#include "configurator/model/Project.h"

namespace shell {

// The folder of CurrentProjectFile; without one the project folder
// DataFolder. Ends with '/' unless empty.
std::string timeTableFolder(const model::Project& p);

// Deletes the time-table file tt in the time-table folder; a missing file
// is no error.
void DeletePCModeTT(const model::Project& p, const std::string& tt);
// DelPCModeTimeTabsBt: all three, without a question or message.
void DeleteAllPCModeTT(const model::Project& p);

}  // namespace shell

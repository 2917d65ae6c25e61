#pragma once
// The machine settings and global data that a project carries in
// multi-project mode: "@MULTIPROJECTDATA" and "@GLOBALPROJECTDATA".
#include <string>

#include "configurator/model/GlobalDataFile.h"
#include "configurator/model/Project.h"

namespace model {

struct WriteContext;

void WriteMultiProjectData(Project& p, WriteContext& w);

// Frees every gateway and FHZ interface.
void ClearInterfaceLists(Project& p);

// One line of "@MULTIPROJECTDATA". false when a strict integer is no
// integer (the line error of the loader).
bool ReadMultiProjectLine(Project& p, const std::string& line);

// Sub-section of the global project data, kept by the load run.
void ReadGlobalProjectLine(Project& p, const std::string& line, GlobalSubSection& sub);

}  // namespace model

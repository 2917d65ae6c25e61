#pragma once
// Reads a project source into the model: every section the writer writes,
// the version gate, the checksum test and the object-device links.
#include <string>
#include <string_view>

#include "configurator/model/Project.h"

namespace model {

inline constexpr int kNewestReadableStamp = 210616 + 320;

void LoadProjectFile(Project& p, std::string_view fileName);
// The same on the file's bytes (tests and fuzzing); name is the file's path.
void LoadProjectBytes(Project& p, std::string_view bytes, const std::string& name);

}  // namespace model

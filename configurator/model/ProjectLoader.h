#pragma once
// Reads a project source into the model: every section the writer writes,
// the version gate, the checksum test and the object-device links.
#include <string>
#include <string_view>

#include "configurator/model/Project.h"

namespace model {

inline constexpr int kNewestReadableStamp = 210616 + 320;

// Loads the file into the model. A file that is no whole project source
// (empty, no text, without line ends, cut off inside a line, without the
// project header) is refused with a message naming it, and the model stays
// as it was; false then, and when the file cannot be read or its version is
// refused. The faults of one load are shown in one box at its end.
bool LoadProjectFile(Project& p, std::string_view fileName);
// The same on the file's bytes (tests and fuzzing); name is the file's path.
bool LoadProjectBytes(Project& p, std::string_view bytes, const std::string& name);
// Reads the file (a name without folder is looked up in DataFolder) and
// checks that it is a whole project source, without touching the model:
// false after the message. path: the file read.
bool ReadProjectFile(Project& p, std::string_view fileName, std::string& path, std::string& bytes);
std::string DamagedProjectFileMessage(const std::string& name, const std::string& reason);

}  // namespace model

#pragma once
// The version of an installed module table ("MOD6000.KVR"), a scrambled
// text file whose line "//V=…" names its version.
#include <string>

namespace updaters {

struct ModuleTableVersion {
  enum Status { Read, Missing, BadHeader } status = Missing;
  std::string version = "---";  // Read: the last version line's text, "---" when none
  std::string firstLine;        // BadHeader: line 1 as found
};

ModuleTableVersion readModuleTableVersion(const std::string& path);

}  // namespace updaters

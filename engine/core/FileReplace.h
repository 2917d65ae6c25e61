#pragma once
// platform::replaceFileAtomically under the name the engine's writers use.
#include <string>
#include <string_view>

namespace engine {

// false, with the old file untouched, when the file could not be replaced;
// the failure is told (FileFailures.h).
bool replaceFileContents(const std::string& path, std::string_view contents);

// Removes the temporary files that a write of path left when it was cut
// off: regular files beside it named path + ".tmp" + six letters or
// digits. The number removed.
int removeLeftoverTempFiles(const std::string& path);

}  // namespace engine

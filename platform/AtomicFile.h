#pragma once
// Whole-file rewrite through a temporary file in the same folder that is
// flushed and renamed over the old one: a crash leaves the old or the new
// file, never a torn one.
#include <string>
#include <string_view>

namespace platform {

// mode: permission bits of the new file (0600 for files holding secrets).
// false with a message in *error when the file could not be replaced; the
// old file is then untouched and no temporary file is left.
bool replaceFileAtomically(const std::string& path, std::string_view bytes, unsigned mode = 0644,
                           std::string* error = nullptr);

// Creates every missing folder of path with the given mode. true when the
// folder exists afterwards.
bool makeFolders(const std::string& path, unsigned mode = 0700);

}  // namespace platform

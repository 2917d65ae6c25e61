#pragma once
// A rename over a file and a removal that leave the release of the old
// file's storage to a thread of its own: freeing the blocks of a file of
// some megabytes keeps the file system busy for milliseconds, which the
// caller need not wait for.
#include <string>

namespace platform {

// from takes the name to in one step: to names the old file or the new
// one at every moment. false (errno set) when the rename fails; both
// files are then as they were.
bool moveOver(const std::string& from, const std::string& to);

// Removes the file (not a folder) at path. true when nothing is there
// afterwards, also when nothing was there before.
bool removeFile(const std::string& path);

}  // namespace platform

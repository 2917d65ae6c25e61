#pragma once
// Writes a whole file through a temporary file in the same folder that is
// flushed and renamed over the old one: readers see the old or the new file.
#include <string>
#include <string_view>

namespace engine {

bool replaceFileContents(const std::string& path, std::string_view contents);

}  // namespace engine

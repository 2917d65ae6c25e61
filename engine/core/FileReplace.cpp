#include "engine/core/FileReplace.h"

#include "platform/AtomicFile.h"

namespace engine {

bool replaceFileContents(const std::string& path, std::string_view contents) {
  return platform::replaceFileAtomically(path, contents, 0644);
}

int removeLeftoverTempFiles(const std::string& path) {
  return platform::removeLeftoverTempFiles(path);
}

}  // namespace engine

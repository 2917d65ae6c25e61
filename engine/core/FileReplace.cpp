/*
 * Replaces whole files through the platform's atomic write and reports a failure with its reason
 * before returning false, so callers need not report it again.
 */
#include "engine/core/FileReplace.h"

#include "engine/core/FileFailures.h"
#include "platform/AtomicFile.h"

namespace engine {

bool replaceFileContents(const std::string& path, std::string_view contents) {
  std::string error;
  if (platform::replaceFileAtomically(path, contents, 0644, &error)) return true;
  reportWriteFailure(path, error);
  return false;
}

int removeLeftoverTempFiles(const std::string& path) {
  return platform::removeLeftoverTempFiles(path);
}

}  // namespace engine

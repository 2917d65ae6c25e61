#pragma once
// Temporary folders for tests: a plain one, and a home whose folders are
// set in the environment for the test and the children it starts.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testsupport/TempDir.h"

namespace testsupport {

// A temporary folder as the home: HOME, XDG_CONFIG_HOME (home/.config),
// XDG_DATA_HOME (home/.local/share) and XDG_RUNTIME_DIR (home/run, mode
// 0700) point into it while the object lives, so that the test and every
// child it starts find their settings and data there; the former values
// come back afterwards.
class TempHome : public TempDir {
 public:
  TempHome();
  ~TempHome();
  std::string configHome() const { return file(".config"); }
  std::string dataHome() const { return file(".local/share"); }
  std::string runtimeDir() const { return file("run"); }
  // The same settings as "NAME=value" entries, for a child's environment
  // when the test's own stays untouched.
  std::vector<std::string> env() const;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testsupport

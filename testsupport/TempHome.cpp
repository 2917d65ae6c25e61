/*
 * Builds the home's folders inside the temporary folder, then points the environment at them and
 * keeps the former values for the destructor. env() is the one list of names and values the
 * constructor works from.
 */
#include "testsupport/TempHome.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

namespace testsupport {

TempHome::TempHome() {
  std::error_code ec;
  std::filesystem::create_directories(configHome(), ec);
  std::filesystem::create_directories(dataHome(), ec);
  std::filesystem::create_directories(runtimeDir(), ec);
  ::chmod(runtimeDir().c_str(), 0700);
  for (const std::string& entry : env()) {
    const std::size_t eq = entry.find('=');
    const std::string name = entry.substr(0, eq);
    const char* old = std::getenv(name.c_str());
    // Saved before setenv overwrites it; nullopt keeps an unset variable apart from one set to
    // empty text.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), entry.c_str() + eq + 1, 1);
  }
}

// Runs before the TempDir destructor, so the variables are back before the folder is removed.
TempHome::~TempHome() {
  for (const auto& [name, value] : saved_) {
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }
}

std::vector<std::string> TempHome::env() const {
  return {"HOME=" + path(), "XDG_CONFIG_HOME=" + configHome(), "XDG_DATA_HOME=" + dataHome(),
          "XDG_RUNTIME_DIR=" + runtimeDir()};
}

}  // namespace testsupport

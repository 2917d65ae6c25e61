#pragma once
// A temporary folder for one test (the kit's) and a file reader.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "testsupport/TempDir.h"

namespace engine::testing {

// A unique temporary folder for one test, removed with its files.
using TempDir = testsupport::TempDir;

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace engine::testing

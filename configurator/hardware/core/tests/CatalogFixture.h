#pragma once
// Program folders with module list, index and device-type files written by
// the test (list files scrambled with the format's writer).
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "format/ScrambledFile.h"
#include "format/ScrambledHeader.h"
#include "testsupport/TempDir.h"

namespace hardware::testing {

inline std::string scrambledList(const std::vector<std::string>& lines, unsigned char key = 42) {
  format::ScrambledTextWriter w(key, format::makeHeaderLine(key, 'A', 'B'));
  for (const std::string& l : lines) w.addLine(l);
  return w.bytes();
}

class ProgramFolder {
 public:
  ProgramFolder() { std::filesystem::create_directories(path() + "/Devices"); }
  const std::string& path() const { return dir_.path(); }
  void write(const std::string& relative, const std::string& bytes) const {
    std::ofstream(path() + "/" + relative, std::ios::binary) << bytes;
  }
  void list(const std::string& name, const std::vector<std::string>& lines) const {
    write(name, scrambledList(lines));
  }

 private:
  testsupport::TempDir dir_;
};

}  // namespace hardware::testing

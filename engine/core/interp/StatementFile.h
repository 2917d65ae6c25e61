#pragma once
// The one text file that the file statements keep open between statements,
// macros and turns, with the path it was opened with.
#include <cstdio>
#include <string>

namespace engine::interp {

struct StatementFile {
  std::FILE* file = nullptr;
  std::string path;  // empty when none was opened

  StatementFile() = default;
  StatementFile(const StatementFile&) = delete;
  StatementFile& operator=(const StatementFile&) = delete;
  ~StatementFile() { close(); }

  bool isOpen() const { return file != nullptr; }
  void close() {
    if (file) std::fclose(file);
    file = nullptr;
  }
};

}  // namespace engine::interp

#pragma once
// A text file that lines are appended to, opened at the first line and kept
// open; each line is written whole or not at all (a line cut off by a full
// disk is taken back), under the file's own lock.
#include <mutex>
#include <string>
#include <string_view>

namespace platform {

class AppendFile {
 public:
  AppendFile() = default;
  ~AppendFile();
  AppendFile(const AppendFile&) = delete;
  AppendFile& operator=(const AppendFile&) = delete;

  // A new path closes the file; empty: no file.
  void setPath(std::string path);
  std::string path() const;
  // False when there is no path, the file cannot be opened (tried again
  // at the next line) or the line could not be written whole.
  bool append(std::string_view line);
  void close();
  bool isOpen() const;

 private:
  mutable std::mutex mutex_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace platform

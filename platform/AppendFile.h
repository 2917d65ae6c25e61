#pragma once
// A text file that lines are appended to, opened at the first line and kept
// open; each line is one write and a flush, under the file's own lock.
#include <cstdio>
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
  // False when there is no path or the file cannot be opened (tried again
  // at the next line).
  bool append(std::string_view line);
  void close();
  bool isOpen() const;

 private:
  mutable std::mutex mutex_;
  std::string path_;
  std::FILE* file_ = nullptr;
};

}  // namespace platform

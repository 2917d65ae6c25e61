#include "platform/AppendFile.h"

namespace platform {

AppendFile::~AppendFile() {
  close();
}

void AppendFile::setPath(std::string path) {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
  path_ = std::move(path);
}

std::string AppendFile::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

bool AppendFile::append(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (path_.empty()) return false;
  if (!file_) file_ = std::fopen(path_.c_str(), "ab");
  if (!file_) return false;
  const bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
  return std::fflush(file_) == 0 && ok;
}

void AppendFile::close() {
  std::lock_guard lock(mutex_);
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

bool AppendFile::isOpen() const {
  std::lock_guard lock(mutex_);
  return file_ != nullptr;
}

}  // namespace platform

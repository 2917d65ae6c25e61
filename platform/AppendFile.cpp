/*
 * Appends lines through a descriptor that the first append() opens and later ones reuse, until
 * setPath() or close() drops it. The methods share one mutex, so lines from several threads do not
 * mix.
 */
#include "platform/AppendFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

AppendFile::~AppendFile() {
  close();
}

void AppendFile::setPath(std::string path) {
  std::lock_guard lock(mutex_);
  // Closed directly: calling close() here would lock the mutex a second time, which std::mutex
  // does not allow.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_ = std::move(path);
}

std::string AppendFile::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

bool AppendFile::append(std::string_view line) {
  std::lock_guard lock(mutex_);
  if (path_.empty()) return false;
  if (fd_ < 0) fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
  if (fd_ < 0) return false;
  // A line that does not fit (a full disk) is taken back whole: the next
  // line starts where this one would have.
  struct stat st {};
  const bool sized = ::fstat(fd_, &st) == 0;
  std::size_t done = 0;
  while (done < line.size()) {
    const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (done == line.size()) return true;
  // Cuts back to the size before this line; if that size is unknown, the part stays.
  if (done > 0 && sized) (void)!::ftruncate(fd_, st.st_size);
  return false;
}

void AppendFile::close() {
  std::lock_guard lock(mutex_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool AppendFile::isOpen() const {
  std::lock_guard lock(mutex_);
  return fd_ >= 0;
}

}  // namespace platform

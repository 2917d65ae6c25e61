#include "platform/FileMoves.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>
#include <thread>

namespace platform {

namespace {

// A reference to the file at path itself (a link is not followed) that
// keeps its storage while the name goes away; -1 when nothing is there.
int hold(const std::string& path) {
  return ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
}

void dropKeepingErrno(int fd) {
  if (fd < 0) return;
  const int saved = errno;
  ::close(fd);
  errno = saved;
}

// Closing the last reference to a file without a name frees its storage,
// on the thread that closes it.
void releaseElsewhere(int fd) {
  if (fd < 0) return;
  try {
    std::thread([fd] { ::close(fd); }).detach();
  } catch (const std::system_error&) {
    ::close(fd);
  }
}

}  // namespace

bool moveOver(const std::string& from, const std::string& to) {
  const int old = hold(to);
  if (std::rename(from.c_str(), to.c_str()) != 0) {
    dropKeepingErrno(old);
    return false;
  }
  releaseElsewhere(old);
  return true;
}

bool removeFile(const std::string& path) {
  const int old = hold(path);
  if (::unlink(path.c_str()) != 0) {
    const bool missing = errno == ENOENT;
    dropKeepingErrno(old);
    return missing;
  }
  releaseElsewhere(old);
  return true;
}

}  // namespace platform

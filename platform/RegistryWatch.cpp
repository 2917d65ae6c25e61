/*
 * Lets a thread sleep until something changes in the registry folder, by polling an inotify
 * descriptor together with an eventfd that cancel writes to. The eventfd is never read, so after a
 * cancel each later wait returns without sleeping.
 */
#include "platform/RegistryWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/ProcessRegistry.h"

namespace platform {

RegistryWatch::RegistryWatch() {
  cancel_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  inotify_ = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  if (inotify_ < 0) return;
  if (!prepareProcessRegistryFolder()) return;
  std::string folder = processRegistryFolder();
  folder.pop_back();
  watch_ =
      ::inotify_add_watch(inotify_, folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO | IN_DELETE | IN_CREATE);
}

RegistryWatch::~RegistryWatch() {
  if (inotify_ >= 0) ::close(inotify_);
  if (cancel_ >= 0) ::close(cancel_);
}

bool RegistryWatch::wait(int timeoutMs) {
  // Poll skips negative descriptors, so when inotify could not be set up wait is merely a pause
  // that cancel can end.
  pollfd fds[2] = {{inotify_, POLLIN, 0}, {cancel_, POLLIN, 0}};
  const int n = ::poll(fds, 2, timeoutMs < 0 ? 0 : timeoutMs);
  if (n <= 0 || !(fds[0].revents & POLLIN)) return false;
  // Everything that came counts as one change.
  alignas(inotify_event) char buffer[4096];
  // The descriptor is non-blocking, so the loop stops once the queue is empty.
  while (::read(inotify_, buffer, sizeof buffer) > 0) {
  }
  return true;
}

void RegistryWatch::cancel() {
  const std::uint64_t one = 1;
  if (cancel_ >= 0) (void)!::write(cancel_, &one, sizeof one);
}

bool renewRegistration(const std::string& title) {
  RegisteredProcess self;
  // Only the process the entry already names may write it again, with its socket kept.
  if (!findProcess(title, &self) || self.pid != ::getpid()) return false;
  return registerProcess(title, self.closeSocket);
}

}  // namespace platform

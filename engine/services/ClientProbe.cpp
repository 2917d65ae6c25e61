/*
 * Tests many client ports at once within one shared time limit: it starts a non-blocking
 * connection per target, polls them together and closes each socket as soon as its result is
 * known.
 */
#include "engine/services/ClientProbe.h"

#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

#include "xmlrpc/XmlRpcSocket.h"

namespace engine::services {

using XmlRpc::XmlRpcSocket;

std::vector<bool> clientsReachable(const std::vector<PushTarget>& targets, std::chrono::milliseconds bound) {
  std::vector<bool> reached(targets.size(), false);
  std::vector<pollfd> waiting;
  std::vector<std::size_t> of;  // the target of each waiting socket
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const int fd = XmlRpcSocket::openTcp();
    if (fd < 0) continue;
    if (!XmlRpcSocket::makeNonBlocking(fd) ||
        !XmlRpcSocket::connectTcp(fd, targets[i].host, targets[i].port)) {
      XmlRpcSocket::close(fd);
      continue;
    }
    waiting.push_back({fd, POLLOUT, 0});
    of.push_back(i);
  }
  // The limit is a fixed point in time, so repeated or interrupted polls do not extend it.
  const auto until = std::chrono::steady_clock::now() + bound;
  std::size_t open = waiting.size();
  while (open > 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
            .count();
    if (left <= 0) break;
    const int n = ::poll(waiting.data(), waiting.size(), static_cast<int>(left));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    for (std::size_t k = 0; k < waiting.size(); ++k) {
      pollfd& p = waiting[k];
      if (p.fd < 0 || p.revents == 0) continue;
      int error = 0;
      socklen_t size = sizeof error;
      // A socket also wakes up when its connection is refused, so only a pending error of 0 counts
      // as reached.
      reached[of[k]] = ::getsockopt(p.fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
      XmlRpcSocket::close(p.fd);
      p.fd = -1;  // poll skips it from now on
      --open;
    }
  }
  // Sockets still undecided at the limit are closed here, and their targets stay false.
  for (const pollfd& p : waiting)
    if (p.fd >= 0) XmlRpcSocket::close(p.fd);
  return reached;
}

}  // namespace engine::services

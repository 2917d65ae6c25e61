/*
 * Wraps the Linux socket calls so that callers see failures as results, with the reason in errno.
 * A client goes through openTcp() and connectTcp(), a listener through openTcp(), bindPort(),
 * startListening() and acceptClient(); both then exchange bytes with nbRead() and nbWrite().
 * wouldBlock() decides for connecting, reading and writing whether an error only means trying
 * again.
 */
#include "xmlrpc/XmlRpcSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "xmlrpc/XmlRpcUtil.h"

namespace XmlRpc {

void XmlRpcSocket::startUp() {}

int XmlRpcSocket::openTcp() {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd >= 0) {
    // Requests and answers go out as one block each; do not hold them back.
    int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  }
  return fd;
}

// Left blocking, unlike openTcp(): nbRead() and nbWrite() may wait on this socket until
// makeNonBlocking() has been applied.
int XmlRpcSocket::openLocal() {
  return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
}

void XmlRpcSocket::close(int fd) {
  writeLog(4, "XmlRpcSocket::close: fd %d.", fd);
  ::close(fd);
}

bool XmlRpcSocket::makeNonBlocking(int fd) {
  int flags = ::fcntl(fd, F_GETFL, 0);
  if (flags == -1) return false;
  return (flags & O_NONBLOCK) || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

bool XmlRpcSocket::allowAddressReuse(int fd) {
  int on = 1;
  return ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0;
}

bool XmlRpcSocket::bindPort(int fd, int port, const std::string& address) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_ANY);
  if (!address.empty() && ::inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1) {
    // inet_pton() answers 0 for malformed text without setting errno, so the reason is set by
    // hand.
    errno = EINVAL;
    return false;
  }
  addr.sin_port = htons(static_cast<uint16_t>(port));
  return ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool XmlRpcSocket::startListening(int fd, int backlog) {
  return ::listen(fd, backlog) == 0;
}

int XmlRpcSocket::acceptClient(int fd, bool* nonBlocking, std::uint32_t* peerAddress) {
  sockaddr_storage peer{};
  socklen_t length = sizeof peer;
  // On Linux the accepted socket does not inherit these flags from the listener, so they are asked
  // for here.
  int client = ::accept4(fd, reinterpret_cast<sockaddr*>(&peer), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
  if (nonBlocking) *nonBlocking = client >= 0;
  if (peerAddress) {
    *peerAddress = 0;
    if (client >= 0 && peer.ss_family == AF_INET)
      *peerAddress = ntohl(reinterpret_cast<sockaddr_in*>(&peer)->sin_addr.s_addr);
  }
  return client;
}

bool XmlRpcSocket::connectTcp(int fd, const std::string& host, int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
    // The socket is IPv4, so only IPv4 answers can be used.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (rc != 0 || found == nullptr) {
      if (found) ::freeaddrinfo(found);
      // getaddrinfo() reports through its return code; errno means something only with EAI_SYSTEM.
      errno = (rc == EAI_SYSTEM && errno != 0) ? errno : EHOSTUNREACH;
      return false;
    }
    addr.sin_addr = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
  }
  int rc;
  // An interrupted connect may go on in the background; the repeated call then gives EALREADY,
  // which wouldBlock() accepts as in progress.
  do {
    rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 || wouldBlock();
}

bool XmlRpcSocket::connectLocal(int fd, const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path must leave one byte for the terminating zero, which addr{} already supplies: with 108
  // bytes of sun_path, 107 characters is the longest.
  if (path.empty() || path.size() >= sizeof addr.sun_path) {
    errno = ENAMETOOLONG;
    return false;
  }
  std::memcpy(addr.sun_path, path.data(), path.size());
  int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  return rc == 0 || wouldBlock();
}

bool XmlRpcSocket::nbRead(int fd, std::string& text, bool& eof, std::size_t maxSize) {
  eof = false;
  char buffer[4096];
  // The bound is tested before a receive, not within it: with maxSize 5000 and plenty waiting, an
  // empty text grows to 4095, then 8190 bytes. Text already present counts, and at the bound
  // nothing is read and eof stays false.
  while (text.size() < maxSize) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer - 1, 0);
    writeLog(5, "XmlRpcSocket::nbRead: read/recv returned %d.", static_cast<int>(n));
    if (n > 0) {
      text.append(buffer, static_cast<std::size_t>(n));
      if (n < static_cast<ssize_t>(sizeof buffer - 1)) break;
    } else if (n == 0) {
      eof = true;
      break;
    } else if (wouldBlock()) {
      break;
    } else {
      return false;
    }
  }
  return true;
}

bool XmlRpcSocket::nbWrite(int fd, const std::string& text, int& bytesSoFar) {
  while (bytesSoFar < static_cast<int>(text.size())) {
    // MSG_NOSIGNAL turns a write to a closed peer into EPIPE instead of a SIGPIPE, which by
    // default ends the process. If 6000 of 10000 bytes fit, bytesSoFar stops at 6000 and the
    // result is still true, so completion shows only in bytesSoFar.
    ssize_t n = ::send(fd, text.data() + bytesSoFar, text.size() - bytesSoFar, MSG_NOSIGNAL);
    writeLog(5, "XmlRpcSocket::nbWrite: send/write returned %d.", static_cast<int>(n));
    if (n > 0) {
      bytesSoFar += static_cast<int>(n);
    } else if (wouldBlock()) {
      break;
    } else {
      return false;
    }
  }
  return true;
}

bool XmlRpcSocket::wouldBlock() {
  return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINPROGRESS || errno == EALREADY ||
         errno == EINTR;
}

std::string XmlRpcSocket::errorText() {
  char text[60];
  std::snprintf(text, sizeof text, "error %d", errno);
  return text;
}

// Reading SO_ERROR also clears it in the kernel, so a repeated call normally finds 0 and leaves
// errno as it was.
void XmlRpcSocket::takePendingError(int fd) {
  int error = 0;
  socklen_t length = sizeof error;
  if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error != 0) errno = error;
}

int XmlRpcSocket::localPort(int fd) {
  sockaddr_in addr{};
  socklen_t length = sizeof addr;
  if (::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) != 0) return -1;
  return ntohs(addr.sin_port);
}

int XmlRpcSocket::pendingInput(int fd) {
  int n = 0;
  return ::ioctl(fd, FIONREAD, &n) == 0 ? n : 0;
}

bool XmlRpcSocket::allAcknowledged(int fd) {
  int n = 0;
  // SIOCOUTQ counts bytes unsent or unacknowledged; a failed query counts as not acknowledged.
  return ::ioctl(fd, SIOCOUTQ, &n) == 0 && n == 0;
}

void XmlRpcSocket::resetOnClose(int fd) {
  linger now{1, 0};
  ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
}

}  // namespace XmlRpc

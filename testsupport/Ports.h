#pragma once
// Loopback ports for tests without a race: a port is either held by this
// process for as long as the test needs it, or read back from the server
// that bound it (port 0). No port is picked, closed and bound again.
#include <sys/types.h>

#include <chrono>
#include <set>
#include <string>

namespace testsupport {

using namespace std::chrono_literals;

// A port on 127.0.0.1 that is bound but does not listen: a connect is
// refused, and no other socket can take the port while this object lives.
// For a peer that must not answer.
class ReservedPort {
 public:
  ReservedPort();
  ~ReservedPort();
  ReservedPort(const ReservedPort&) = delete;
  ReservedPort& operator=(const ReservedPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = -1;
};

// A socket listening on 127.0.0.1, port 0, for a server in this process or
// a child that takes a listening socket.
class ListeningSocket {
 public:
  explicit ListeningSocket(int backlog = 16);
  ~ListeningSocket();
  ListeningSocket(const ListeningSocket&) = delete;
  ListeningSocket& operator=(const ListeningSocket&) = delete;
  int fd() const { return fd_; }
  int port() const { return port_; }
  // A blocking accepted socket, or -1 when none came within the wait.
  int accept(std::chrono::milliseconds wait = 5s);

 private:
  int fd_ = -1;
  int port_ = -1;
};

// The TCP ports (IPv4 and IPv6) on which the process pid has a listening
// socket, read from /proc. pid 0 is this process. With an address
// ("0.0.0.0", "127.0.0.1", "::") only the sockets bound to it count.
std::set<int> listeningPorts(pid_t pid = 0, const std::string& address = "");

// The addresses the process's listening TCP sockets are bound to, as text
// ("127.0.0.2", "0.0.0.0", "::"), read from /proc: another process that
// listens on the same port number elsewhere does not count.
std::set<std::string> listeningAddresses(pid_t pid = 0);

// Waits until the process listens on a port that is not in before and
// answers it; -1 when none came within the wait. With before taken ahead
// of the start of a server, this is the server's port.
int waitForListeningPort(pid_t pid, const std::set<int>& before = {}, std::chrono::milliseconds wait = 10s,
                         const std::string& address = "");

// Waits until the process listens on count ports outside before and
// answers them; fewer when the wait ended first.
std::set<int> waitForListeningPorts(pid_t pid, std::size_t count, const std::set<int>& before = {},
                                    std::chrono::milliseconds wait = 10s, const std::string& address = "");

// True once a TCP connect to 127.0.0.1:port succeeds within the wait.
bool waitForPort(int port, std::chrono::milliseconds wait = 5s);

}  // namespace testsupport

#include "testsupport/Ports.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

// Binds a fresh socket to 127.0.0.1 port 0; the socket and its port.
std::pair<int, int> boundSocket() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {-1, -1};
  sockaddr_in a = loopback(0);
  socklen_t length = sizeof a;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length) != 0) {
    ::close(fd);
    return {-1, -1};
  }
  // getsockname has replaced port 0 in a with the port chosen, still in network byte order.
  return {fd, ntohs(a.sin_port)};
}

// The socket inodes of the process's open files.
std::set<unsigned long> socketInodes(pid_t pid) {
  std::set<unsigned long> inodes;
  // A pid of 0 stands for this process.
  const std::string folder = pid == 0 ? "/proc/self/fd" : "/proc/" + std::to_string(pid) + "/fd";
  std::error_code ec;
  // Uses error codes instead of exceptions, because the process may end meanwhile or its folder
  // may not be readable; the loop then stops with what it has.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // Kept apart from ec: a descriptor closed since the listing costs only this one entry.
    std::error_code linkError;
    const std::string target = std::filesystem::read_symlink(it->path(), linkError).string();
    // For "socket:[12345]" the rest after 8 characters is "12345]", and stoul stops at the
    // bracket.
    if (!linkError && target.rfind("socket:[", 0) == 0) inodes.insert(std::stoul(target.substr(8)));
  }
  return inodes;
}

// The listening sockets (state 0A) in a /proc/net/tcp or tcp6 table whose
// inode is one of inodes: their address as text and their port.
std::vector<std::pair<std::string, int>> listeningSockets(const std::string& table,
                                                          const std::set<unsigned long>& inodes) {
  std::vector<std::pair<std::string, int>> sockets;
  std::ifstream in(table);
  std::string line;
  std::getline(in, line);  // heading
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout;
    unsigned long inode = 0;
    if (!(fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >>
          inode))
      continue;
    if (state != "0A" || !inodes.count(inode)) continue;
    // "0100007F:1F90" has its colon at 8, so it is IPv4, and the port is hex 1F90 = 8080. An IPv6
    // address has 32 digits.
    const std::size_t colon = local.rfind(':');
    if (colon != 8 && colon != 32) continue;
    // The address: 32-bit words of hex digits, each in host byte order.
    std::uint32_t words[4] = {};
    // On a little-endian machine "0100007F" becomes a word with the bytes 7F 00 00 01 in memory,
    // which inet_ntop prints as 127.0.0.1.
    for (std::size_t w = 0; w < colon / 8; ++w)
      words[w] = static_cast<std::uint32_t>(std::stoul(local.substr(w * 8, 8), nullptr, 16));
    char text[INET6_ADDRSTRLEN] = {};
    if (!::inet_ntop(colon == 8 ? AF_INET : AF_INET6, words, text, sizeof text)) continue;
    sockets.emplace_back(text, std::stoi(local.substr(colon + 1), nullptr, 16));
  }
  return sockets;
}

std::vector<std::pair<std::string, int>> listeningSockets(pid_t pid) {
  const std::set<unsigned long> inodes = socketInodes(pid);
  if (inodes.empty()) return {};
  // The network namespace of the process: its own view of the tables.
  const std::string net = pid == 0 ? "/proc/self/net/" : "/proc/" + std::to_string(pid) + "/net/";
  std::vector<std::pair<std::string, int>> sockets = listeningSockets(net + "tcp", inodes);
  for (auto& socket : listeningSockets(net + "tcp6", inodes)) sockets.push_back(std::move(socket));
  return sockets;
}

}  // namespace

ReservedPort::ReservedPort() {
  // Bound but not listening: others cannot take the port while the object lives, and connecting to
  // it is refused. Both values are -1 on failure.
  std::tie(fd_, port_) = boundSocket();
}

ReservedPort::~ReservedPort() {
  if (fd_ >= 0) ::close(fd_);
}

ListeningSocket::ListeningSocket(int backlog) {
  std::tie(fd_, port_) = boundSocket();
  if (fd_ >= 0 && ::listen(fd_, backlog) != 0) {
    ::close(fd_);
    // A socket that cannot listen counts as none, so the port is withdrawn too.
    fd_ = port_ = -1;
  }
}

ListeningSocket::~ListeningSocket() {
  if (fd_ >= 0) ::close(fd_);
}

int ListeningSocket::accept(std::chrono::milliseconds wait) {
  pollfd p{fd_, POLLIN, 0};
  // Gives -1 when nobody connects in time; a negative wait would block until someone does.
  if (fd_ < 0 || ::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return -1;
  return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
}

std::set<int> listeningPorts(pid_t pid, const std::string& address) {
  // A set, so a port open for both IPv4 and IPv6 counts once.
  std::set<int> ports;
  for (const auto& [bound, port] : listeningSockets(pid))
    if (address.empty() || bound == address) ports.insert(port);
  return ports;
}

std::set<std::string> listeningAddresses(pid_t pid) {
  std::set<std::string> addresses;
  for (const auto& socket : listeningSockets(pid)) addresses.insert(socket.first);
  return addresses;
}

std::set<int> waitForListeningPorts(pid_t pid, std::size_t count, const std::set<int>& before,
                                    std::chrono::milliseconds wait, const std::string& address) {
  const auto end = Clock::now() + wait;
  std::set<int> found;
  for (;;) {
    // Starts anew each round, so a port closed in the meantime does not count.
    found.clear();
    for (int port : listeningPorts(pid, address))
      if (!before.count(port)) found.insert(port);
    // At the deadline fewer than count ports may be returned. With before = {5000} and 5000 and
    // 5001 open, the result is {5001}.
    if (found.size() >= count || Clock::now() >= end) return found;
    std::this_thread::sleep_for(10ms);
  }
}

int waitForListeningPort(pid_t pid, const std::set<int>& before, std::chrono::milliseconds wait,
                         const std::string& address) {
  const std::set<int> found = waitForListeningPorts(pid, 1, before, wait, address);
  // The set is sorted, so this is the lowest new port.
  return found.empty() ? -1 : *found.begin();
}

bool waitForPort(int port, std::chrono::milliseconds wait) {
  const auto end = Clock::now() + wait;
  for (;;) {
    // A new socket for each try, since the state of one whose connect failed is not defined for
    // another attempt.
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in to = loopback(port);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
    ::close(fd);
    // The server sees a real connection that is closed again at once.
    if (connected) return true;
    if (Clock::now() >= end) return false;
    std::this_thread::sleep_for(10ms);
  }
}

}  // namespace testsupport

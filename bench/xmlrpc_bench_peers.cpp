#include "xmlrpc_bench_peers.h"

#include "bench/BareCall.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace bench {

PythonServer::PythonServer(const std::string& script) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  std::string python = ORV_PYTHON;
  std::string seconds = "600";
  char* argv[] = {python.data(), const_cast<char*>(script.c_str()), seconds.data(), nullptr};
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
  ::close(out[1]);
  std::string text;
  char buffer[256];
  pollfd p{out[0], POLLIN, 0};
  while (text.find('\n') == std::string::npos && ::poll(&p, 1, 10000) > 0) {
    ssize_t n = ::read(out[0], buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(out[0]);
  if (text.rfind("PORT ", 0) == 0) port_ = std::atoi(text.c_str() + 5);
}

PythonServer::~PythonServer() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    ::waitpid(pid_, nullptr, 0);
  }
}

BareServer::BareServer() {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd_, 100);
  socklen_t length = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    pollfd p{fd_, POLLIN, 0};
    while (!stop_) {
      if (::poll(&p, 1, 100) <= 0) continue;
      int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (client >= 0) ::close(client);
    }
  });
}

BareServer::~BareServer() {
  stop_ = true;
  thread_.join();
  ::close(fd_);
}

bool bareConnectAcceptClose(int port) {
  int fd = connectLoopback(port);
  if (fd < 0) return false;
  char byte;
  bool ok = ::recv(fd, &byte, 1, 0) == 0;  // the server's close
  ::close(fd);
  return ok;
}

}  // namespace bench

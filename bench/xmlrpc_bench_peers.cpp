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
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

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

BareServer::BareServer(std::size_t requestBytes, std::string answer)
    : requestBytes_(requestBytes), answer_(std::move(answer)) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd_, 100);
  socklen_t length = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
  port_ = ntohs(addr.sin_port);
  // One thread polls the listener and every open client, as the library's
  // server does, and accepts as it does: up to 32 connections a pass, up to
  // the first that is not there, each read at once. A client's request is
  // counted, not read; once all of it is in, the prepared answer goes out,
  // and once the client has closed, its socket is closed with a reset, as
  // the library's server closes a connection whose client has taken every
  // answer.
  thread_ = std::thread([this] {
    std::vector<pollfd> polled{{fd_, POLLIN, 0}};
    std::vector<std::size_t> received{0};
    // False once the client is closed and dropped from the lists.
    auto serve = [&](std::size_t i) {
      char buffer[4096];
      const ssize_t n = ::recv(polled[i].fd, buffer, sizeof buffer, 0);
      if (n > 0) {
        // One answer for each whole request (several on a kept connection).
        const std::size_t before = received[i] / requestBytes_;
        received[i] += static_cast<std::size_t>(n);
        for (std::size_t k = before; k < received[i] / requestBytes_; ++k)
          ::send(polled[i].fd, answer_.data(), answer_.size(), MSG_NOSIGNAL);
        return true;
      }
      if (n < 0 && errno == EAGAIN) return true;
      linger now{1, 0};
      ::setsockopt(polled[i].fd, SOL_SOCKET, SO_LINGER, &now, sizeof now);
      ::close(polled[i].fd);
      polled[i] = polled.back();
      polled.pop_back();
      received[i] = received.back();
      received.pop_back();
      return false;
    };
    while (!stop_) {
      if (::poll(polled.data(), polled.size(), 100) <= 0) continue;
      const bool listener = polled[0].revents & POLLIN;
      for (std::size_t i = polled.size(); i-- > 1;)
        if (polled[i].revents != 0) serve(i);
      for (int taken = 0; listener && taken < 32; ++taken) {
        const int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) break;
        polled.push_back({client, POLLIN, 0});
        received.push_back(0);
        serve(polled.size() - 1);
      }
    }
    for (std::size_t i = 1; i < polled.size(); ++i) ::close(polled[i].fd);
  });
}

BareServer::~BareServer() {
  stop_ = true;
  thread_.join();
  ::close(fd_);
}

bool bareExchange(int port, const std::string& request, std::size_t answerBytes) {
  int fd = connectLoopback(port);
  if (fd < 0) return false;
  bool ok = ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size());
  char buffer[4096];
  std::size_t have = 0;
  while (ok && have < answerBytes) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0)
      ok = false;
    else
      have += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

KeptExchange::KeptExchange(int port, std::string request, std::size_t answerBytes)
    : fd_(connectLoopback(port)), request_(std::move(request)), answerBytes_(answerBytes) {}

KeptExchange::~KeptExchange() {
  if (fd_ >= 0) ::close(fd_);
}

bool KeptExchange::once() {
  if (fd_ < 0 ||
      ::send(fd_, request_.data(), request_.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(request_.size()))
    return false;
  char buffer[4096];
  std::size_t have = 0;
  while (have < answerBytes_) {
    const ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, answerBytes_ - have), 0);
    if (n <= 0) return false;
    have += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace bench

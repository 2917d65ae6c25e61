#include "links/core/RpcServerThread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace links {

namespace {

void poke(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  close(fd);
}

}  // namespace

bool RpcServerThread::start(int port) {
  if (!server_.bindAndListen(port, 100)) return false;
  server_.enableIntrospection(true);
  port_ = server_.port();
  stop_ = false;
  thread_ = std::thread([this] {
    while (!stop_) server_.work(1000);
  });
  return true;
}

void RpcServerThread::stop() {
  if (!thread_.joinable()) return;
  stop_ = true;
  poke(port_);
  thread_.join();
  server_.closeAll();
}

}  // namespace links

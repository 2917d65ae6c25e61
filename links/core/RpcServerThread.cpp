/*
 * Runs the XML-RPC server's work passes on a separate thread and ends that thread without waiting
 * out a pass. stop() sets the flag, connects to the server's own port so that the waiting pass
 * returns, joins the thread and only then closes the server it was using.
 */
#include "links/core/RpcServerThread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace links {

namespace {

// A connection to the listening address (loopback when it is all of them).
void poke(int port, const std::string& address) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  // An empty or non-numeric address fails inet_pton and goes to loopback as well.
  if (inet_pton(AF_INET, address.c_str(), &addr.sin_addr) != 1 || addr.sin_addr.s_addr == htonl(INADDR_ANY))
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  close(fd);
}

}  // namespace

bool RpcServerThread::start(int port, const std::string& address) {
  if (!server_.bindAndListen(port, 100, address == "0.0.0.0" ? std::string() : address)) return false;
  address_ = address;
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
  // The flag must be set before the poke, or the woken thread could start another wait of up to
  // 1000 ms.
  stop_ = true;
  poke(port_, address_);
  thread_.join();
  server_.closeAll();
}

}  // namespace links

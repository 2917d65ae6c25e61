/*
 * Times XML-RPC calls at socket level, with no client library in the path beyond its header
 * builder. A request is composed once; once() and answer() then both go through exchange(), which
 * opens a connection, sends, reads until the announced length is in and closes again. callRate()
 * runs such a call from several threads, which works because exchange() changes no member and has
 * its own socket and buffer.
 */
#include "bench/BareCall.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#include "xmlrpc/XmlRpcFraming.h"

namespace bench {

std::string preparedRequest(const std::string& method, const std::string& paramsXml, int port) {
  const std::string body = "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>" + method +
                           "</methodName>\r\n<params>" + paramsXml + "</params></methodCall>\r\n";
  return XmlRpc::http::requestHeader("/RPC2", "127.0.0.1", port, body.size()) + body;
}

// The caller owns the returned descriptor and must close it.
int connectLoopback(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<uint16_t>(port));
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  ::close(fd);
  return -1;
}

bool BareCall::once() const {
  return exchange(nullptr);
}

std::string BareCall::answer() const {
  std::string bytes;
  return exchange(&bytes) ? bytes : std::string();
}

bool BareCall::exchange(std::string* answer) const {
  int fd = connectLoopback(port_);
  if (fd < 0) return false;
  // A partial send counts as failure and is not resumed; MSG_NOSIGNAL turns a closed peer into an
  // error instead of a SIGPIPE.
  bool ok =
      ::send(fd, request_.data(), request_.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request_.size());
  char buffer[4096];
  // need stays 0 until the whole header has arrived.
  std::size_t have = 0, need = 0;
  while (ok && (need == 0 || have < need)) {
    ssize_t n = ::recv(fd, buffer + have, sizeof buffer - have, 0);
    if (n <= 0) {
      ok = false;
      break;
    }
    have += static_cast<std::size_t>(n);
    if (need == 0) {
      std::string_view text(buffer, have);
      std::size_t end = text.find("\r\n\r\n");
      std::size_t field = text.find("Content-length: ");
      // With the blank line at 96 and a length of 130, need is 96 + 4 + 130 = 230; 16 is the
      // length of the field name with its colon and space.
      if (end != std::string_view::npos && field != std::string_view::npos)
        need = end + 4 + std::strtoul(buffer + field + 16, nullptr, 10);
    }
    // An answer longer than the buffer fails here.
    if (have == sizeof buffer && have < need) ok = false;
  }
  ::close(fd);
  if (ok && answer) answer->assign(buffer, have);
  return ok;
}

double callRate(int threads, double seconds, const std::function<bool(int thread)>& once) {
  std::atomic<long> calls{0}, failures{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> pool;
  auto start = std::chrono::steady_clock::now();
  for (int t = 0; t < threads; ++t)
    pool.emplace_back([&, t] {
      // Counting locally keeps the threads from contending for the shared totals during the
      // measurement.
      long mine = 0, bad = 0;
      while (!stop.load(std::memory_order_relaxed)) {
        if (once(t))
          ++mine;
        else
          ++bad;
      }
      calls += mine;
      failures += bad;
    });
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& th : pool) th.join();
  // Taken after the joins, so calls that finish after the stop have their time counted too.
  double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (failures) std::fprintf(stderr, "  (%ld failed calls)\n", failures.load());
  return calls / elapsed;
}

}  // namespace bench

#pragma once
// Reference peers of the XML-RPC benchmark: Python's SimpleXMLRPCServer as
// a child process, and a bare TCP server that moves the same bytes and
// closes as the library's does.
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace bench {

class PythonServer {
 public:
  explicit PythonServer(const std::string& script);
  ~PythonServer();
  int port() const { return port_; }

 private:
  int pid_ = -1;
  int port_ = -1;
};

// Accepts connections on a free loopback port; answers each request of a
// known size with prepared bytes, without reading them (every one of them on
// a kept connection), and closes a connection with a reset once its client
// has closed.
class BareServer {
 public:
  BareServer(std::size_t requestBytes, std::string answer);
  ~BareServer();
  int port() const { return port_; }

 private:
  std::size_t requestBytes_;
  std::string answer_;
  int fd_ = -1;
  int port_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One bare round trip on a new connection: the request sent, the answer's
// bytes counted, the connection closed.
bool bareExchange(int port, const std::string& request, std::size_t answerBytes);

// Bare round trips on one kept connection: the request sent, the answer's
// bytes counted.
class KeptExchange {
 public:
  KeptExchange(int port, std::string request, std::size_t answerBytes);
  ~KeptExchange();
  KeptExchange(const KeptExchange&) = delete;
  KeptExchange& operator=(const KeptExchange&) = delete;
  bool once();

 private:
  int fd_;
  std::string request_;
  std::size_t answerBytes_;
};

}  // namespace bench

#pragma once
// Reference peers of the XML-RPC benchmark: Python's SimpleXMLRPCServer as
// a child process, and a bare TCP accept/close server.
#include <atomic>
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

// Accepts connections on a free loopback port and closes each at once.
class BareServer {
 public:
  BareServer();
  ~BareServer();
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = -1;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// One bare round trip: connect, wait for the server's close, close.
bool bareConnectAcceptClose(int port);

}  // namespace bench

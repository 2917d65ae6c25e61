#pragma once
// Test helpers: loopback clients from a chosen 127.x source address, free
// ports, child processes and XML-RPC calls with bounded waits.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "xmlrpc/XmlRpcValue.h"

namespace linktest {

// A blocking TCP client; source "127.0.0.2" etc. picks the sender address.
class Client {
 public:
  Client(int port, const std::string& source = "127.0.0.1", const std::string& host = "127.0.0.1");
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;
  bool connected() const { return fd_ >= 0; }
  bool send(const std::string& bytes);
  // Exactly count bytes, or fewer when the wait ends or the peer closes.
  std::string receive(std::size_t count, std::chrono::milliseconds wait = std::chrono::milliseconds(2000));
  // True when the peer closed the connection within the wait.
  bool closedByPeer(std::chrono::milliseconds wait = std::chrono::milliseconds(2000));

 private:
  int fd_ = -1;
};

// A port that was free on 127.0.0.1 a moment ago.
int freePort();
// True once a TCP connect to the port succeeds within the wait.
bool waitForPort(int port, std::chrono::milliseconds wait, const std::string& host = "127.0.0.1");

// A child process; killed (SIGKILL) and reaped when still running at the end.
class Child {
 public:
  // env entries "NAME=value" are added to this process's environment.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
        const std::string& outputFile = "", const std::string& workDir = "");
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  pid_t pid() const { return pid_; }
  // The exit status, or -1 when it does not end within the wait (-2 when it
  // ended by a signal).
  int wait(std::chrono::milliseconds wait);
  void signal(int sig);
  // First line of stdout beginning with prefix (when started with a pipe).
  std::string readLineStartingWith(const std::string& prefix, std::chrono::milliseconds wait);

 private:
  pid_t pid_ = -1;
  int outFd_ = -1;
  std::string buffered_;
};

// The stand-in engine (FakeEngine.py) on a free port.
class FakeEngine {
 public:
  FakeEngine();
  int port() const { return port_; }
  std::string hostPort() const { return "127.0.0.1:" + std::to_string(port_); }
  // Calls so far, each "method|type:value|type:value...", emptied on read.
  std::vector<std::string> recorded();
  // Waits until at least n calls are there, then returns them all.
  std::vector<std::string> waitFor(std::size_t n,
                                   std::chrono::milliseconds wait = std::chrono::milliseconds(3000));
  void setDelay(int ms);

 private:
  Child child_;
  int port_ = -1;
  std::vector<std::string> pending_;
};

// One XML-RPC call on a client of its own; invalid result when it failed.
XmlRpc::XmlRpcValue call(int port, const char* method, const XmlRpc::XmlRpcValue& params,
                         const std::string& host = "127.0.0.1");
// The same from the local address source (the caller the server sees).
XmlRpc::XmlRpcValue callFrom(const std::string& source, const std::string& host, int port, const char* method,
                             const XmlRpc::XmlRpcValue& params);
// An IPv4 address of this machine outside loopback; empty when it has none.
std::string nonLoopbackAddress();
XmlRpc::XmlRpcValue params(std::initializer_list<XmlRpc::XmlRpcValue> values);
// The first integer of an answer array ("command", "setValue"), -999 when
// the call failed.
int firstInt(const XmlRpc::XmlRpcValue& answer);

// A temporary folder, removed with its contents.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::string& path() const { return path_; }
  void write(const std::string& relative, const std::string& text) const;

 private:
  std::string path_;
};

}  // namespace linktest

#pragma once
// Test helpers: loopback clients from a chosen 127.x source address, the
// stand-in engine, the ports a link program bound and XML-RPC calls; child
// processes, folders and ports come from the test kit.
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "testsupport/Child.h"
#include "testsupport/Ports.h"
#include "testsupport/Programs.h"
#include "testsupport/StandIn.h"
#include "testsupport/TempHome.h"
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

using testsupport::Child;
using testsupport::ChildOptions;
using testsupport::params;
using testsupport::TempDir;

// True once a TCP connect to the port succeeds within the wait.
bool waitForPort(int port, std::chrono::milliseconds wait, const std::string& host = "127.0.0.1");

// The ports a link program started with Port=0 and RpcPort=0 has bound: the
// XML-RPC port opens before the start delay, the device port after it, so
// the first port seen alone is the XML-RPC one. -1 for a port that did not
// come within the wait; ambiguous (both kAmbiguous) when both were there at
// the first look, and the program is to be started again.
struct LinkPorts {
  static constexpr int kAmbiguous = -2;
  int rpc = -1;
  int device = -1;
  bool ambiguous() const { return rpc == kAmbiguous; }
};
LinkPorts waitForLinkPorts(pid_t pid, bool withDevice = true,
                           std::chrono::milliseconds wait = std::chrono::seconds(10));

// Whether each of the ports listens on host, read from the process's socket
// table: a probe connection to a device port would stay one of the
// program's clients until the program has taken it and seen it go.
bool listensOn(pid_t pid, const std::vector<int>& ports, const std::string& host);

// The stand-in engine (EngineStandIn.py) on a free port.
class FakeEngine {
 public:
  FakeEngine();
  int port() const { return standIn_.port(); }
  std::string hostPort() const { return standIn_.hostPort(); }
  // Calls so far, each "method|type:value|type:value...", emptied on read.
  std::vector<std::string> recorded();
  // Waits until at least n calls are there, then returns them all.
  std::vector<std::string> waitFor(std::size_t n,
                                   std::chrono::milliseconds wait = std::chrono::milliseconds(3000));
  void setDelay(int ms);

 private:
  testsupport::StandIn standIn_;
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
// The first integer of an answer array ("command", "setValue"), -999 when
// the call failed.
int firstInt(const XmlRpc::XmlRpcValue& answer);

}  // namespace linktest

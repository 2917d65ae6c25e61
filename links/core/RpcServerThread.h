#pragma once
// The XML-RPC server of an interface program on a thread of its own: one
// work pass of at most a second per turn until stopped.
#include <atomic>
#include <string>
#include <thread>

#include "xmlrpc/XmlRpcServer.h"

namespace links {

class RpcServerThread {
 public:
  explicit RpcServerThread(XmlRpc::XmlRpcServer& server) : server_(server) {}
  ~RpcServerThread() { stop(); }

  // Binds the port on the address (empty or "0.0.0.0": all; backlog 100,
  // introspection on) and starts the thread; false when the port cannot be
  // bound.
  bool start(int port, const std::string& address = {});
  int port() const { return port_; }
  // Ends the thread at once: a connection to the own port wakes its wait.
  void stop();

 private:
  XmlRpc::XmlRpcServer& server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  int port_ = -1;
  std::string address_;
};

}  // namespace links

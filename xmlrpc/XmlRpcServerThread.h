#pragma once
// An XML-RPC server on a thread of its own: it binds the port (trying again
// each pass when asked to), then serves one work pass of at most passMs per
// turn until stopped. stop() wakes both waits at once.
#include <netinet/in.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "xmlrpc/XmlRpcServer.h"

namespace XmlRpc {

class XmlRpcServerThread {
 public:
  struct Options {
    int backlog = 100;
    int passMs = 1000;
    // The address to listen on ("a.b.c.d"); empty: every address.
    std::string address;
    bool introspection = true;
    // Keep trying to bind, once per pass, until bound or stopped.
    bool retryBind = false;
    // On the server thread, once the port is bound (with the bound port).
    std::function<void(int port)> listening;
    // On the server thread, at the first failed bind.
    std::function<void(int port)> bindFailed;
  };

  explicit XmlRpcServerThread(XmlRpcServer& server) : server_(server) {}
  ~XmlRpcServerThread() { stop(); }
  XmlRpcServerThread(const XmlRpcServerThread&) = delete;
  XmlRpcServerThread& operator=(const XmlRpcServerThread&) = delete;

  // Starts the thread and waits for its first bind: true when the port is
  // bound. Without retryBind a failed bind ends the thread; with it the
  // thread keeps trying. false as well when a thread runs already; throws
  // std::system_error when no thread can be made.
  bool start(int port, Options options);
  bool start(int port) { return start(port, Options{}); }

  // Ends the thread and closes the server's sockets; waits for it.
  void stop();

  bool running() const { return running_.load(); }
  // The bound port; -1 while not bound.
  int port() const { return port_.load(); }
  // The kernel's id of the serving thread; 0 when none runs.
  pid_t threadId() const { return threadId_.load(); }

 private:
  void serve(int port, Options options);
  bool bindOnce(int port, const Options& options);
  void wakeServer();

  XmlRpcServer& server_;
  std::mutex controlMutex_;  // start and stop
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> running_{false};
  std::atomic<int> port_{-1};
  std::atomic<pid_t> threadId_{0};
  std::mutex waitMutex_;
  std::condition_variable wake_;
  sockaddr_in wakeAddress_{};  // set before port_
  int firstBind_ = -1;         // under waitMutex_: -1 pending, 0 failed, 1 bound
};

}  // namespace XmlRpc

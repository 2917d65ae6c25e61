#pragma once
// Helpers for the transport tests: captured error lines, an in-process
// server on its own thread, raw loopback sockets and child processes.
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/Child.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace peer {

// Collects the library's error lines while it lives.
class ErrorCapture : public XmlRpc::XmlRpcErrorHandler {
 public:
  ErrorCapture();
  ~ErrorCapture() override;
  void error(const char* message) override;
  std::vector<std::string> lines();
  // True when some line contains text; waits up to a second for it, since
  // a server thread may still be writing it.
  bool contains(const std::string& text);
  void reset();

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// Runs server.work() on its own thread until stopped. Register the methods
// before start(); the server is touched only by that thread afterwards.
class ServerThread {
 public:
  explicit ServerThread(XmlRpc::XmlRpcServer& server);
  ~ServerThread();
  // Binds 127.0.0.1's free port (all addresses, port 0) and starts.
  int start();
  void stop();
  int port() const { return port_; }
  std::string url(const std::string& scheme = "xmlrpc") const;

 private:
  XmlRpc::XmlRpcServer& server_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  int port_ = -1;
};

// A blocking loopback socket with bounded waits.
class RawSocket {
 public:
  explicit RawSocket(int port);
  ~RawSocket();
  bool connected() const { return fd_ >= 0; }
  bool send(const std::string& bytes);
  // Reads until the peer closes, length bytes arrived, or the wait ends.
  std::string receive(std::size_t length = static_cast<std::size_t>(-1), int waitMs = 3000);
  // Reads one HTTP answer (header and Content-length body).
  std::string receiveHttpAnswer(int waitMs = 3000);
  // True when the peer closed the connection within the wait.
  bool closedByPeer(int waitMs = 3000);
  void shutdownWrite();
  int fd() const { return fd_; }

 private:
  int fd_ = -1;
};

// A loopback listener on a free port that the test drives by hand.
class Listener {
 public:
  explicit Listener(int backlog = 8);
  ~Listener();
  int port() const { return port_; }
  int fd() const { return fd_; }
  // A blocking accepted socket, or -1 after waitMs.
  int accept(int waitMs = 5000);

 private:
  int fd_ = -1;
  int port_ = -1;
};

// A peer on a thread: accepts connections and runs script on each socket.
class ScriptedPeer {
 public:
  using Script = std::function<void(int fd)>;
  ScriptedPeer(int connections, Script script);
  ~ScriptedPeer();
  int port() const { return listener_.port(); }
  std::string url() const;
  // Everything read by readRequest() in the scripts so far.
  std::vector<std::string> requests();
  // Reads one HTTP or "Bin" request from fd and records it.
  std::string readRequest(int fd);

 private:
  Listener listener_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> requests_;
};

// The test kit's child process with the transport tests' waits: lines are
// looked up from the start of the output each time, waits in milliseconds,
// and a wait that ends kills the child.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv) : child_(argv) {}
  bool started() const { return child_.started(); }
  int pid() const { return child_.pid(); }
  // Waits for a stdout line starting with prefix; the rest of that line.
  std::string waitForLine(const std::string& prefix, int waitMs = 20000);
  // Waits for the end; its exit status (or -1 after waitMs, then killed).
  int wait(int waitMs = 60000);
  std::string out() { return child_.out(); }
  std::string err() { return child_.err(); }
  void terminate() { child_.terminate(); }

 private:
  testsupport::Child child_;
};

std::string httpPost(const std::string& body, const std::string& extraHeader = "",
                     const std::string& version = "HTTP/1.1");
std::string methodCall(const std::string& method, const std::string& paramsXml = "");
// Body of an HTTP answer (everything behind the empty line).
std::string bodyOf(const std::string& answer);

}  // namespace peer

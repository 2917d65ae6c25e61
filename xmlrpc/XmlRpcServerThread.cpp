/*
 * Runs a server's work passes on one thread and lets other threads start and stop it. start()
 * resets the flags, launches serve() and sleeps until serve() stores the first bind's outcome in
 * firstBind_. serve() then loops, testing stop_ before either a work pass or a timed wait and
 * another bindOnce(). stop() sets stop_, ends whichever wait is on, and joins after serve() has
 * closed the sockets.
 */
#include "xmlrpc/XmlRpcServerThread.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

namespace XmlRpc {

bool XmlRpcServerThread::start(int port, Options options) {
  std::lock_guard control(controlMutex_);
  if (running_) return false;
  if (thread_.joinable()) thread_.join();  // a thread that ended after a failed bind
  stop_ = false;
  {
    std::lock_guard wait(waitMutex_);
    firstBind_ = -1;
  }
  // Set before the launch, since serve() may clear it again before the thread constructor returns.
  running_ = true;
  try {
    thread_ = std::thread(
        [this, port, options = std::move(options)]() mutable { serve(port, std::move(options)); });
  } catch (...) {
    running_ = false;
    throw;
  }
  std::unique_lock wait(waitMutex_);
  wake_.wait(wait, [this] { return firstBind_ >= 0; });
  return firstBind_ == 1;
}

bool XmlRpcServerThread::bindOnce(int port, const Options& options) {
  if (!server_.bindAndListen(port, options.backlog, options.address)) return false;
  server_.enableIntrospection(options.introspection);
  // Where stop() connects to end a pass: the bound address, the loopback
  // address for a socket bound to every address.
  wakeAddress_ = sockaddr_in{};
  socklen_t length = sizeof wakeAddress_;
  if (::getsockname(server_.getfd(), reinterpret_cast<sockaddr*>(&wakeAddress_), &length) != 0)
    wakeAddress_.sin_family = AF_UNSPEC;
  if (wakeAddress_.sin_addr.s_addr == htonl(INADDR_ANY))
    wakeAddress_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Published last: stop() reads wakeAddress_ only after seeing a port here.
  port_ = server_.port();
  return true;
}

void XmlRpcServerThread::serve(int port, Options options) {
  threadId_ = static_cast<pid_t>(::syscall(SYS_gettid));
  bool bound = bindOnce(port, options);
  // Runs before firstBind_ is set, so start() returns only after the callback has, still holding
  // controlMutex_ meanwhile.
  if (bound && options.listening) options.listening(port_);
  if (!bound && options.bindFailed) options.bindFailed(port);
  {
    std::lock_guard wait(waitMutex_);
    firstBind_ = bound ? 1 : 0;
  }
  wake_.notify_all();
  while (!stop_ && (bound || options.retryBind)) {
    if (bound) {
      server_.work(options.passMs);
      continue;
    }
    {
      std::unique_lock wait(waitMutex_);
      if (wake_.wait_for(wait, std::chrono::milliseconds(options.passMs), [this] { return stop_.load(); }))
        break;
    }
    bound = bindOnce(port, options);
    if (bound && options.listening) options.listening(port_);
  }
  server_.closeAll();
  port_ = -1;
  threadId_ = 0;
  running_ = false;
}

void XmlRpcServerThread::wakeServer() {
  if (wakeAddress_.sin_family != AF_INET) return;
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  ::connect(fd, reinterpret_cast<const sockaddr*>(&wakeAddress_), sizeof wakeAddress_);
  ::close(fd);
}

void XmlRpcServerThread::stop() {
  std::lock_guard control(controlMutex_);
  if (!thread_.joinable()) return;
  {
    // Under the lock the flag cannot slip in between the retry wait's test and its sleep, which
    // would lose the wake.
    std::lock_guard wait(waitMutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (port_ >= 0) wakeServer();
  thread_.join();
}

}  // namespace XmlRpc

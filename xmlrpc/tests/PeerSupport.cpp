/*
 * Gives the network tests their other end: a collector of error lines, a thread that drives an
 * XmlRpcServer, plain client and listening sockets, a peer that follows a script, and child
 * processes. The sockets made here use the loopback address, and servers take a free port that the
 * tests ask for afterwards. Reading loops fix an end time once and wait only for what is left of
 * it, so a trickle of bytes cannot prolong them. Error lines and recorded requests are shared
 * between threads and therefore kept under a mutex.
 */
#include "xmlrpc/tests/PeerSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace peer {

namespace {

using Clock = std::chrono::steady_clock;

// Stops at 0, because poll takes a negative time as waiting without end.
int msLeft(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

bool waitReadable(int fd, int waitMs) {
  pollfd p{fd, POLLIN, 0};
  int rc;
  do {
    rc = ::poll(&p, 1, waitMs);
  } while (rc < 0 && errno == EINTR);
  // Also true when the peer has closed or an error is pending; the recv that follows then tells.
  return rc > 0;
}

}  // namespace

// ---- ErrorCapture

ErrorCapture::ErrorCapture() {
  XmlRpc::XmlRpcErrorHandler::setErrorHandler(this);
}
ErrorCapture::~ErrorCapture() {
  XmlRpc::XmlRpcErrorHandler::setErrorHandler(nullptr);
}

void ErrorCapture::error(const char* message) {
  // The library may report from a server's thread while the test reads the lines.
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.emplace_back(message);
}

std::vector<std::string> ErrorCapture::lines() {
  std::lock_guard<std::mutex> lock(mutex_);
  return lines_;
}

// Keeps looking for up to a second, since the line may come from another thread a little later. It
// works on copies from lines(), so the mutex is free while it sleeps.
bool ErrorCapture::contains(const std::string& text) {
  auto end = Clock::now() + std::chrono::seconds(1);
  do {
    for (const std::string& line : lines())
      if (line.find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (Clock::now() < end);
  return false;
}

void ErrorCapture::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.clear();
}

// ---- ServerThread

ServerThread::ServerThread(XmlRpc::XmlRpcServer& server) : server_(server) {}
ServerThread::~ServerThread() {
  stop();
}

// Returns the port, or -1 if binding fails. Listening starts before the thread does, so a client
// may connect as soon as this returns.
int ServerThread::start() {
  if (!server_.bindAndListen(0, 64)) return -1;
  port_ = server_.port();
  thread_ = std::thread([this] {
    while (!stop_) server_.work(20);
  });
  return port_;
}

// Takes effect once the current call of work returns. May be called again, as the destructor does,
// but stop_ stays set, so the object cannot be started anew.
void ServerThread::stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

std::string ServerThread::url(const std::string& scheme) const {
  return scheme + "://127.0.0.1:" + std::to_string(port_);
}

// ---- RawSocket

RawSocket::RawSocket(int port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd_);
    // Marks the failed connection, so the destructor does not close the descriptor a second time.
    fd_ = -1;
  }
}

RawSocket::~RawSocket() {
  if (fd_ >= 0) ::close(fd_);
}

bool RawSocket::send(const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    // send may take just a part, hence the loop. MSG_NOSIGNAL turns a closed connection into false
    // instead of a signal that would end the test program.
    ssize_t n = ::send(fd_, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// Returns what has come by the end time or the peer's close, which may be less than length. Bytes
// beyond length stay in the socket for the next call.
std::string RawSocket::receive(std::size_t length, int waitMs) {
  std::string got;
  auto end = Clock::now() + std::chrono::milliseconds(waitMs);
  char buffer[65536];
  while (got.size() < length && waitReadable(fd_, msLeft(end))) {
    ssize_t n = ::recv(fd_, buffer, std::min(sizeof buffer, length - got.size()), 0);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
  }
  return got;
}

std::string RawSocket::receiveHttpAnswer(int waitMs) {
  std::string got;
  auto end = Clock::now() + std::chrono::milliseconds(waitMs);
  char buffer[65536];
  while (waitReadable(fd_, msLeft(end))) {
    ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
    std::size_t headerEnd = got.find("\r\n\r\n");
    std::size_t at = got.find("Content-length: ");
    // The header's end must be there before the number is read, or its digits could be cut off.
    // The name with its blank has 16 characters; with the header's end at 60 and a length of 5,
    // the answer is whole at 69 bytes.
    if (headerEnd != std::string::npos && at != std::string::npos &&
        got.size() >= headerEnd + 4 + std::stoul(got.substr(at + 16)))
      break;
  }
  return got;
}

// Quiet until the time is up means false. A byte that arrives also means false and is used up,
// while a reset counts as closed.
bool RawSocket::closedByPeer(int waitMs) {
  char byte;
  if (!waitReadable(fd_, waitMs)) return false;
  return ::recv(fd_, &byte, 1, 0) <= 0;
}

void RawSocket::shutdownWrite() {
  ::shutdown(fd_, SHUT_WR);
}

// ---- Listener

Listener::Listener(int backlog) {
  fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  // sin_port stays 0, so the system picks a free port, which getsockname then reads back.
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  ::listen(fd_, backlog);
  socklen_t length = sizeof addr;
  ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
  port_ = ntohs(addr.sin_port);
}

Listener::~Listener() {
  if (fd_ >= 0) ::close(fd_);
}

// Gives -1 when nobody connects in time; otherwise the caller has to close the descriptor.
int Listener::accept(int waitMs) {
  if (!waitReadable(fd_, waitMs)) return -1;
  return ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
}

// ---- ScriptedPeer

ScriptedPeer::ScriptedPeer(int connections, Script script) {
  // Serves one connection after the other and gives up after ten seconds without one. The script
  // must leave fd open, as it is closed here.
  thread_ = std::thread([this, connections, script] {
    for (int i = 0; i < connections; ++i) {
      int fd = listener_.accept(10000);
      if (fd < 0) return;
      script(fd);
      ::close(fd);
    }
  });
}

ScriptedPeer::~ScriptedPeer() {
  // Waits for the connections announced, so a test that makes fewer is held up for as long as ten
  // seconds.
  if (thread_.joinable()) thread_.join();
}

std::string ScriptedPeer::url() const {
  return "xmlrpc://127.0.0.1:" + std::to_string(port());
}

std::vector<std::string> ScriptedPeer::requests() {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::string ScriptedPeer::readRequest(int fd) {
  std::string got;
  char buffer[65536];
  auto end = Clock::now() + std::chrono::seconds(5);
  while (waitReadable(fd, msLeft(end))) {
    ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    got.append(buffer, static_cast<std::size_t>(n));
    // The binary form has a head of 8 bytes with the body's length in bytes 4 to 7, highest first:
    // 0, 0, 1, 2 mean 258, so 266 bytes in all.
    if (got.size() >= 8 && got.compare(0, 3, "Bin") == 0) {
      // Without the step through unsigned char, a byte from 0x80 up could turn negative and spoil
      // the sum.
      auto b = [&](int i) { return static_cast<std::size_t>(static_cast<unsigned char>(got[i])); };
      if (got.size() >= 8 + (b(4) << 24 | b(5) << 16 | b(6) << 8 | b(7))) break;
      continue;
    }
    std::size_t headerEnd = got.find("\r\n\r\n");
    std::size_t at = got.find("Content-length: ");
    if (headerEnd != std::string::npos && at != std::string::npos &&
        got.size() >= headerEnd + 4 + std::stoul(got.substr(at + 16)))
      break;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  // A request cut short by close or time is recorded as well.
  requests_.push_back(got);
  return got;
}

// ---- ChildProcess

std::string ChildProcess::waitForLine(const std::string& prefix, int waitMs) {
  const auto end = Clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    const std::string out = child_.out();
    for (std::size_t at = 0, eol; (eol = out.find('\n', at)) != std::string::npos; at = eol + 1)
      if (out.compare(at, prefix.size(), prefix) == 0 && eol - at >= prefix.size())
        return out.substr(at + prefix.size(), eol - at - prefix.size());
    if (Clock::now() >= end) return std::string();
    // If the output has grown since it was copied, it is searched once more before giving up.
    if (!child_.running()) {
      // Its last words may have come with its end.
      if (child_.out().size() == out.size()) return std::string();
      continue;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min(msLeft(end), 10)));
  }
}

int ChildProcess::wait(int waitMs) {
  const int status = child_.wait(std::chrono::milliseconds(waitMs));
  // A child that outlasts the time is ended here, and the caller still gets -1.
  if (status == -1) child_.terminate();
  return status;
}

// ---- request texts

std::string httpPost(const std::string& body, const std::string& extraHeader, const std::string& version) {
  // extraHeader stands between two header lines, so it must be empty or end in its own \r\n.
  return "POST /RPC2 " + version + "\r\nHost: 127.0.0.1\r\nContent-Type: text/xml\r\n" + extraHeader +
         "Content-length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

std::string methodCall(const std::string& method, const std::string& paramsXml) {
  // Without parameters the params element is left out altogether.
  return "<?xml version=\"1.0\"?>\r\n<methodCall><methodName>" + method + "</methodName>\r\n" +
         (paramsXml.empty() ? "" : "<params>" + paramsXml + "</params>") + "</methodCall>\r\n";
}

std::string bodyOf(const std::string& answer) {
  std::size_t at = answer.find("\r\n\r\n");
  return at == std::string::npos ? std::string() : answer.substr(at + 4);
}

}  // namespace peer

#pragma once
// One outgoing TCP connection, plain or TLS, for the HTTP and mail clients.
// The socket is non-blocking; every wait is a poll with its own time-out,
// so no call blocks longer than the time it is given.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

typedef struct ssl_st SSL;
typedef struct ssl_ctx_st SSL_CTX;

namespace XmlRpc::net {

enum class Status {
  Ok,
  NoSocket,           // socket() failed
  NoHost,             // the name did not resolve
  NonBlockingFailed,  // the socket could not be made non-blocking
  ConnectFailed,      // refused or unreachable
  TimedOut,           // a wait passed its time-out
  WaitFailed,         // poll failed
  IoFailed,           // send or recv failed
  Closed,             // the peer closed the connection (or ended TLS)
  TlsFailed,          // handshake, verification or TLS read/write failed
};

class Connection {
 public:
  Connection() = default;
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // Resolves host (getaddrinfo) and tries its addresses in turn, each with
  // timeoutMs to connect.
  Status connect(const std::string& host, std::uint16_t port, int timeoutMs);
  // TLS on the connected socket: SNI, the certificate chain verified
  // against the system store and the extra CA file, the host name (or IP
  // address) checked. No fallback: a failure leaves the connection unusable.
  Status startTls(const std::string& host, int timeoutMs);
  // Sends all of data; each wait for room is bounded by timeoutMs.
  Status sendAll(std::string_view data, int timeoutMs);
  // Waits up to timeoutMs for data and appends what is there (at most
  // maxBytes) to out.
  Status receive(std::string& out, std::size_t maxBytes, int timeoutMs);
  // Closes the socket (after a TLS close notification when secure).
  void close();
  // While the flag is set every wait ends at once as timed out; waits look
  // at it at least every 100 ms. Null: no flag.
  void setCancel(const std::atomic<bool>* flag) { cancel_ = flag; }

  bool isOpen() const { return fd_ >= 0; }
  bool secure() const { return ssl_ != nullptr; }
  // The peer's address in text form, or empty.
  std::string peerAddress() const;
  // Why the last TLS step failed (for an error line).
  const std::string& tlsError() const { return tlsError_; }

 private:
  Status waitFor(short events, int timeoutMs);
  Status connectAddress(const void* address, unsigned length, int family, int timeoutMs);

  int fd_ = -1;
  const std::atomic<bool>* cancel_ = nullptr;
  SSL_CTX* context_ = nullptr;
  SSL* ssl_ = nullptr;
  bool tlsBroken_ = false;  // after a fatal TLS error: no further TLS calls
  std::string tlsError_;
};

}  // namespace XmlRpc::net

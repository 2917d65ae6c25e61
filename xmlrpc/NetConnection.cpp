/*
 * Opens a TCP connection on a non-blocking socket, can put TLS on top and moves bytes under time
 * limits. connect comes first, then startTls if wanted; from then on sendAll and receive go
 * through TLS because ssl_ is set. Operations that would block go to waitFor, which also watches
 * the cancel flag. A fatal TLS error sets tlsBroken_, which stops further TLS traffic and the
 * closing message. close releases everything and makes the object ready for another connect.
 */
#include "xmlrpc/NetConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <pthread.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <mutex>

#include "xmlrpc/TlsSettings.h"

namespace XmlRpc::net {
namespace {

using Clock = std::chrono::steady_clock;

void initialiseTlsOnce() {
  static std::once_flag once;
  // Runs at the first TLS connection, once for all threads.
  std::call_once(once, [] { OPENSSL_init_ssl(OPENSSL_INIT_LOAD_SSL_STRINGS, nullptr); });
}

bool isIpLiteral(const std::string& host) {
  unsigned char buffer[sizeof(in6_addr)];
  return inet_pton(AF_INET, host.c_str(), buffer) == 1 || inet_pton(AF_INET6, host.c_str(), buffer) == 1;
}

std::string lastTlsError(const char* step) {
  std::string text = step;
  // Reports the oldest queued error and then empties the queue, because leftovers would mislead
  // the next SSL_get_error on this thread.
  unsigned long code = ERR_get_error();
  if (code != 0) {
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    text += ": ";
    text += buffer;
  }
  ERR_clear_error();
  return text;
}

// OpenSSL writes to the socket without MSG_NOSIGNAL: a peer that has gone
// would raise SIGPIPE. The guard blocks it for this thread and takes away
// one that arose while it was blocked.
class SigpipeGuard {
 public:
  SigpipeGuard() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // Remembers a SIGPIPE that was pending before, so that the destructor does not swallow a
    // signal that is not its own.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeGuard() {
    if (!wasPending_) {
      sigset_t pending;
      sigpending(&pending);
      if (sigismember(&pending, SIGPIPE) == 1) {
        // The zero timeout only collects and never waits. It has to happen before the old mask
        // returns, or the signal would be delivered at that moment.
        timespec zero{0, 0};
        sigtimedwait(&pipe_, nullptr, &zero);
      }
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeGuard(const SigpipeGuard&) = delete;
  SigpipeGuard& operator=(const SigpipeGuard&) = delete;

 private:
  sigset_t pipe_;
  sigset_t old_;
  bool wasPending_ = false;
};

int msLeft(Clock::time_point end) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
  // Never negative, because poll takes a negative timeout as no limit.
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

Connection::~Connection() {
  close();
}

Status Connection::waitFor(short events, int timeoutMs) {
  pollfd p{fd_, events, 0};
  // The end is fixed once, so interruptions and slices do not prolong the wait.
  const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs);
  constexpr int kCancelSliceMs = 100;
  for (;;) {
    if (cancel_ && cancel_->load()) return Status::TimedOut;
    const int left = msLeft(end);
    // With a cancel flag the wait is cut up so that the flag is seen within about 100 ms: 250 ms
    // become polls of 100, 100 and 50. Cancelling is reported as TimedOut.
    const bool sliced = cancel_ && left > kCancelSliceMs;
    int rc = ::poll(&p, 1, sliced ? kCancelSliceMs : left);
    if (rc > 0) return Status::Ok;  // errors and hang-ups show in the next call
    if (rc == 0) {
      if (sliced) continue;
      return Status::TimedOut;
    }
    if (errno != EINTR) return Status::WaitFailed;
  }
}

// On failure fd_ may stay open; connect closes it before trying the next address.
Status Connection::connectAddress(const void* address, unsigned length, int family, int timeoutMs) {
  fd_ = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd_ < 0) return Status::NoSocket;
  int flags = ::fcntl(fd_, F_GETFL, 0);
  if (flags < 0 || ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) return Status::NonBlockingFailed;
  if (::connect(fd_, static_cast<const sockaddr*>(address), length) == 0) return Status::Ok;
  // An interrupted connect goes on in the background, so it is awaited like one in progress.
  if (errno != EINPROGRESS && errno != EINTR) return Status::ConnectFailed;
  Status wait = waitFor(POLLOUT, timeoutMs);
  if (wait != Status::Ok) return wait;
  // Writable only means that the attempt is over; SO_ERROR tells whether it succeeded.
  int error = 0;
  socklen_t size = sizeof error;
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) < 0 || error != 0) return Status::ConnectFailed;
  return Status::Ok;
}

Status Connection::connect(const std::string& host, std::uint16_t port, int timeoutMs) {
  close();
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* list = nullptr;
  const std::string service = std::to_string(port);
  if (host.empty() || ::getaddrinfo(host.c_str(), service.c_str(), &hints, &list) != 0 || !list)
    return Status::NoHost;
  Status status = Status::ConnectFailed;
  // Each address gets the full timeout, so two silent ones at 5000 ms take about 10 seconds, and
  // the name lookup comes on top. If none answers, the status of the last attempt is returned.
  for (addrinfo* a = list; a; a = a->ai_next) {
    status = connectAddress(a->ai_addr, a->ai_addrlen, a->ai_family, timeoutMs);
    if (status == Status::Ok) break;
    close();
  }
  ::freeaddrinfo(list);
  return status;
}

// Needs a connected fd_. After a failure the TLS objects stay in place until close frees them.
Status Connection::startTls(const std::string& host, int timeoutMs) {
  initialiseTlsOnce();
  ERR_clear_error();
  tlsError_.clear();
  context_ = SSL_CTX_new(TLS_client_method());
  if (!context_) {
    tlsError_ = lastTlsError("SSL_CTX_new");
    return Status::TlsFailed;
  }
  SSL_CTX_set_min_proto_version(context_, TLS1_2_VERSION);
  // A peer that hangs up without a TLS closing message counts as a normal end, which receive
  // reports as Closed.
  SSL_CTX_set_options(context_, SSL_OP_IGNORE_UNEXPECTED_EOF);
  SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
  SSL_CTX_set_default_verify_paths(context_);
  // The extra CA file adds to the system's certificates and does not replace them. One that is
  // named but cannot be loaded fails the start.
  const std::string caFile = extraCaFile();
  if (!caFile.empty() && SSL_CTX_load_verify_locations(context_, caFile.c_str(), nullptr) != 1) {
    tlsError_ = lastTlsError("loading the CA file");
    return Status::TlsFailed;
  }
  ssl_ = SSL_new(context_);
  if (!ssl_ || SSL_set_fd(ssl_, fd_) != 1) {
    tlsError_ = lastTlsError("SSL_new");
    return Status::TlsFailed;
  }
  SSL_set_mode(ssl_, SSL_MODE_AUTO_RETRY);
  // An address is matched against the certificate's IP entries. A name is also sent in the
  // handshake, so that a server with several hosts can pick its certificate; that extension does
  // not take addresses.
  if (isIpLiteral(host)) {
    X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl_), host.c_str());
  } else {
    SSL_set_tlsext_host_name(ssl_, host.c_str());
    SSL_set1_host(ssl_, host.c_str());
  }
  // Each wait gets the full timeout, so the handshake as a whole may take longer.
  for (;;) {
    int rc;
    {
      // The inner block ends the guard right after the call, so SIGPIPE is not held back during
      // the wait.
      SigpipeGuard guard;
      rc = SSL_connect(ssl_);
    }
    if (rc == 1) break;
    int error = SSL_get_error(ssl_, rc);
    Status wait;
    if (error == SSL_ERROR_WANT_READ)
      wait = waitFor(POLLIN, timeoutMs);
    else if (error == SSL_ERROR_WANT_WRITE)
      wait = waitFor(POLLOUT, timeoutMs);
    else {
      // Asked first, since a rejected certificate says more than the general handshake error.
      long verify = SSL_get_verify_result(ssl_);
      tlsError_ = verify != X509_V_OK ? std::string("certificate: ") + X509_verify_cert_error_string(verify)
                                      : lastTlsError("handshake");
      tlsBroken_ = true;
      return Status::TlsFailed;
    }
    if (wait != Status::Ok) {
      tlsError_ = "handshake wait";
      tlsBroken_ = true;
      return wait;
    }
  }
  // The verify result is also X509_V_OK when the peer sent no certificate, hence the second test.
  if (SSL_get_verify_result(ssl_) != X509_V_OK || !SSL_get0_peer_certificate(ssl_)) {
    tlsError_ = "certificate not verified";
    tlsBroken_ = true;
    return Status::TlsFailed;
  }
  return Status::Ok;
}

// The timeout applies to each wait, not to the whole of data. On an error part of the data may
// already be out, and the count is not reported.
Status Connection::sendAll(std::string_view data, int timeoutMs) {
  if (fd_ < 0) return Status::IoFailed;
  std::size_t sent = 0;
  while (sent < data.size()) {
    if (ssl_) {
      if (tlsBroken_) return Status::TlsFailed;
      std::size_t written = 0;
      int rc;
      {
        SigpipeGuard guard;
        // After a wait the same pointer and length are passed again, as OpenSSL demands for a
        // repeated write; sent moves only on success.
        rc = SSL_write_ex(ssl_, data.data() + sent, data.size() - sent, &written);
      }
      if (rc == 1) {
        sent += written;
        continue;
      }
      int error = SSL_get_error(ssl_, rc);
      Status wait;
      // TLS may have to read before it can write, and the other way round, so both directions are
      // handled.
      if (error == SSL_ERROR_WANT_WRITE)
        wait = waitFor(POLLOUT, timeoutMs);
      else if (error == SSL_ERROR_WANT_READ)
        wait = waitFor(POLLIN, timeoutMs);
      else {
        tlsError_ = lastTlsError("write");
        tlsBroken_ = true;
        return Status::TlsFailed;
      }
      if (wait != Status::Ok) return wait;
      continue;
    }
    Status wait = waitFor(POLLOUT, timeoutMs);
    if (wait != Status::Ok) return wait;
    // MSG_NOSIGNAL turns a vanished peer into an error code, so the plain path needs no
    // SigpipeGuard.
    ssize_t n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
    if (n > 0) {
      sent += static_cast<std::size_t>(n);
    } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
      continue;
    } else {
      return Status::IoFailed;
    }
  }
  return Status::Ok;
}

// Appends what one successful read yields, at most maxBytes, and leaves out as it was on any other
// status.
Status Connection::receive(std::string& out, std::size_t maxBytes, int timeoutMs) {
  if (fd_ < 0) return Status::IoFailed;
  if (maxBytes == 0) return Status::Ok;
  const std::size_t before = out.size();
  // Grown first to read in place, then cut by finish: 10 bytes before, 4096 asked and 300 read
  // leave 310.
  out.resize(before + maxBytes);
  char* buffer = out.data() + before;
  auto finish = [&](std::size_t got, Status status) {
    out.resize(before + got);
    return status;
  };
  if (ssl_) {
    // Reads before waiting, because decrypted bytes may already lie in ssl_ while the socket
    // itself has nothing to show.
    for (;;) {
      if (tlsBroken_) return finish(0, Status::TlsFailed);
      std::size_t got = 0;
      int rc;
      {
        SigpipeGuard guard;
        rc = SSL_read_ex(ssl_, buffer, maxBytes, &got);
      }
      if (rc == 1) return finish(got, Status::Ok);
      int error = SSL_get_error(ssl_, rc);
      Status wait;
      if (error == SSL_ERROR_ZERO_RETURN) return finish(0, Status::Closed);
      // After any other error the session is unusable. A system error with an empty queue still
      // gives Closed below, but the next call gives TlsFailed.
      if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) tlsBroken_ = true;
      if (error == SSL_ERROR_WANT_READ)
        wait = waitFor(POLLIN, timeoutMs);
      else if (error == SSL_ERROR_WANT_WRITE)
        wait = waitFor(POLLOUT, timeoutMs);
      else if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0)
        return finish(0, Status::Closed);
      else {
        tlsError_ = lastTlsError("read");
        return finish(0, Status::TlsFailed);
      }
      if (wait != Status::Ok) return finish(0, wait);
    }
  }
  for (;;) {
    Status wait = waitFor(POLLIN, timeoutMs);
    if (wait != Status::Ok) return finish(0, wait);
    ssize_t n = ::recv(fd_, buffer, maxBytes, 0);
    if (n > 0) return finish(static_cast<std::size_t>(n), Status::Ok);
    if (n == 0) return finish(0, Status::Closed);
    // A wake-up without data goes back to waiting, with a fresh timeout.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return finish(0, Status::IoFailed);
  }
}

// May be called repeatedly, since each handle is reset once released. tlsError_ is kept, so the
// reason can still be read afterwards.
void Connection::close() {
  const bool tls = ssl_ || context_;
  if (ssl_) {
    // The closing message needs the open socket, so it goes out before fd_ is closed. OpenSSL
    // forbids it after a fatal error.
    if (fd_ >= 0 && !tlsBroken_) {
      SigpipeGuard guard;
      SSL_shutdown(ssl_);  // one try, no wait for the answer
    }
    SSL_free(ssl_);
    ssl_ = nullptr;
  }
  if (context_) {
    SSL_CTX_free(context_);
    context_ = nullptr;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  tlsBroken_ = false;
  // A plain connection leaves the library uninitialised.
  if (tls) ERR_clear_error();
}

std::string Connection::peerAddress() const {
  if (fd_ < 0) return {};
  // sockaddr_storage is large enough for both families. An unconnected socket or another family
  // gives an empty string.
  sockaddr_storage address{};
  socklen_t length = sizeof address;
  if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
  char text[INET6_ADDRSTRLEN] = {};
  if (address.ss_family == AF_INET) {
    auto* in = reinterpret_cast<sockaddr_in*>(&address);
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) return {};
  } else if (address.ss_family == AF_INET6) {
    auto* in6 = reinterpret_cast<sockaddr_in6*>(&address);
    if (!inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text)) return {};
  } else {
    return {};
  }
  return text;
}

}  // namespace XmlRpc::net

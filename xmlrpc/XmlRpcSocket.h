#pragma once
// Thin layer over non-blocking stream sockets. Every operation reports
// failure by its result; the reason is then the thread's last socket error
// (errno), which errorText() formats.
#include <cstddef>
#include <cstdint>
#include <string>

namespace XmlRpc {

class XmlRpcSocket {
 public:
  // Nothing to start on this platform; kept so callers need no #ifdef.
  static void startUp();

  // New IPv4 stream socket, or a negative handle.
  static int openTcp();
  // New local (path-named) stream socket, or a negative handle.
  static int openLocal();
  static void close(int fd);

  static bool makeNonBlocking(int fd);
  static bool allowAddressReuse(int fd);
  // Binds to the port on the IPv4 address, all local addresses when it is
  // empty (0 picks a free port); false also for an address that is none.
  static bool bindPort(int fd, int port, const std::string& address = {});
  static bool startListening(int fd, int backlog);
  // The accepted socket is created non-blocking where the platform allows;
  // nonBlocking (when given) tells whether it was, peerAddress (when given)
  // receives the peer's IPv4 address in host byte order (0 for others).
  static int acceptClient(int fd, bool* nonBlocking = nullptr, std::uint32_t* peerAddress = nullptr);
  // Starts connecting; true when connected or still in progress.
  static bool connectTcp(int fd, const std::string& host, int port);
  static bool connectLocal(int fd, const std::string& path);

  // Appends what the socket holds without waiting, stopping early once text
  // holds maxSize bytes or a receive came back short (the rest, if any, is
  // reported readable again). eof is set when the peer has closed.
  static bool nbRead(int fd, std::string& text, bool& eof,
                     std::size_t maxSize = static_cast<std::size_t>(-1));
  // Writes text from bytesSoFar on as far as the socket takes it.
  static bool nbWrite(int fd, const std::string& text, int& bytesSoFar);

  // The last error means "try again later" (would block, in progress).
  static bool wouldBlock();
  // "error N" with the last socket error.
  static std::string errorText();
  // Makes the socket's pending error (SO_ERROR) the last socket error.
  static void takePendingError(int fd);
  // The port a bound socket listens on, or -1.
  static int localPort(int fd);
  // Bytes received and not yet read; 0 when none or unknown.
  static int pendingInput(int fd);
  // Every byte written has been acknowledged by the peer.
  static bool allAcknowledged(int fd);
  // Makes the next close end the connection at once with a reset (no
  // closing handshake, no TIME_WAIT state on either side).
  static void resetOnClose(int fd);
};

}  // namespace XmlRpc

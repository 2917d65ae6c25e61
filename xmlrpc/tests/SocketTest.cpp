/*
 * Exercises the socket wrappers against real kernel sockets: connected pairs for reading and
 * writing, TCP for connecting and listening, and a socket file for path-named connections. Both
 * ends of a pair are non-blocking, so one thread can drive them in turn. The TCP tests sleep
 * briefly so that the kernel can settle a connection attempt before its outcome is checked.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>

#include "xmlrpc/XmlRpcSocket.h"
#include "xmlrpc/tests/PeerSupport.h"

using XmlRpc::XmlRpcSocket;

namespace {

// Owns both ends, with -1 for one that is not open. A test that closes an end itself must set it
// to -1, or the destructor would close that number again.
struct SocketPair {
  int a = -1, b = -1;
  SocketPair() {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) == 0) a = fds[0], b = fds[1];
    XmlRpcSocket::makeNonBlocking(a);
    XmlRpcSocket::makeNonBlocking(b);
  }
  ~SocketPair() {
    if (a >= 0) ::close(a);
    if (b >= 0) ::close(b);
  }
};

}  // namespace

TEST(SocketRead, DrainsEverythingIncludingZeroBytesAndThenReportsEndOfFile) {
  SocketPair pair;
  std::string sent(10000, 'x');
  sent[5000] = '\0';
  int written = 0;
  ASSERT_TRUE(XmlRpcSocket::nbWrite(pair.a, sent, written));
  ASSERT_EQ(written, static_cast<int>(sent.size()));

  std::string got = "prefix";
  // Starts as true so that the check below proves nbRead clears it. Received bytes are appended,
  // which is why the prefix must survive.
  bool eof = true;
  ASSERT_TRUE(XmlRpcSocket::nbRead(pair.b, got, eof));
  EXPECT_FALSE(eof);  // nothing more yet, but still open
  EXPECT_EQ(got, "prefix" + sent);

  ::close(pair.a);
  pair.a = -1;
  ASSERT_TRUE(XmlRpcSocket::nbRead(pair.b, got, eof));
  EXPECT_TRUE(eof);
}

TEST(SocketRead, StopsAtTheSizeBound) {
  SocketPair pair;
  std::string sent(20000, 'y');
  int written = 0;
  ASSERT_TRUE(XmlRpcSocket::nbWrite(pair.a, sent, written));
  std::string got;
  bool eof = false;
  ASSERT_TRUE(XmlRpcSocket::nbRead(pair.b, got, eof, 5000));
  // The bound is not exact: the last read may run past 5000, but by less than 4096 bytes.
  EXPECT_GE(got.size(), 5000u);
  EXPECT_LT(got.size(), 5000u + 4096u);
}

TEST(SocketWrite, StopsWhenTheBufferIsFullAndResumesFromTheCount) {
  SocketPair pair;
  // Large enough to outgrow the socket buffer, so the first write stops partway yet returns true.
  // The count doubles as the resume offset and must be carried unchanged into the next call.
  std::string big(8 * 1024 * 1024, 'z');
  int written = 0;
  ASSERT_TRUE(XmlRpcSocket::nbWrite(pair.a, big, written));
  ASSERT_GT(written, 0);
  ASSERT_LT(written, static_cast<int>(big.size()));

  std::string got;
  bool eof = false;
  while (written < static_cast<int>(big.size())) {
    // Reading first frees buffer space; without it the next write could make no progress.
    ASSERT_TRUE(XmlRpcSocket::nbRead(pair.b, got, eof));
    ASSERT_TRUE(XmlRpcSocket::nbWrite(pair.a, big, written));
  }
  while (got.size() < big.size()) ASSERT_TRUE(XmlRpcSocket::nbRead(pair.b, got, eof));
  EXPECT_EQ(got, big);
}

TEST(SocketWrite, ClosedPeerIsAnErrorNotASignal) {
  SocketPair pair;
  ::close(pair.b);
  pair.b = -1;
  int written = 0;
  // Without MSG_NOSIGNAL this would end the test program with SIGPIPE.
  EXPECT_FALSE(XmlRpcSocket::nbWrite(pair.a, std::string(100, 'q'), written));
  EXPECT_EQ(errno, EPIPE);
  EXPECT_EQ(XmlRpcSocket::errorText(), "error " + std::to_string(EPIPE));
}

TEST(SocketConnect, UnknownHostFailsAtOnceAndRefusedPortShowsAsPendingError) {
  int fd = XmlRpcSocket::openTcp();
  ASSERT_GE(fd, 0);
  ASSERT_TRUE(XmlRpcSocket::makeNonBlocking(fd));
  // The .invalid domain is reserved, so the name should not resolve anywhere.
  EXPECT_FALSE(XmlRpcSocket::connectTcp(fd, "no-such-host.invalid", 80));
  XmlRpcSocket::close(fd);

  int port;
  {
    peer::Listener closed;  // a port that was free a moment ago
    port = closed.port();
  }
  fd = XmlRpcSocket::openTcp();
  ASSERT_TRUE(XmlRpcSocket::makeNonBlocking(fd));
  if (XmlRpcSocket::connectTcp(fd, "127.0.0.1", port)) {
    usleep(100000);
    // Cleared so that the value checked next must come from takePendingError. A refusal reported
    // by connectTcp itself is accepted in the other branch.
    errno = 0;
    XmlRpcSocket::takePendingError(fd);
    EXPECT_EQ(errno, ECONNREFUSED);
  } else {
    EXPECT_EQ(errno, ECONNREFUSED);
  }
  XmlRpcSocket::close(fd);
}

TEST(SocketListen, PortZeroPicksAFreePortThatAcceptsConnections) {
  int fd = XmlRpcSocket::openTcp();
  ASSERT_TRUE(XmlRpcSocket::allowAddressReuse(fd));
  ASSERT_TRUE(XmlRpcSocket::bindPort(fd, 0));
  ASSERT_TRUE(XmlRpcSocket::startListening(fd, 5));
  int port = XmlRpcSocket::localPort(fd);
  ASSERT_GT(port, 0);
  ASSERT_TRUE(XmlRpcSocket::makeNonBlocking(fd));
  // The queue is still empty, so a blocking descriptor would hang here.
  EXPECT_LT(XmlRpcSocket::acceptClient(fd), 0);
  EXPECT_TRUE(XmlRpcSocket::wouldBlock());

  peer::RawSocket client(port);
  ASSERT_TRUE(client.connected());
  usleep(50000);
  int accepted = XmlRpcSocket::acceptClient(fd);
  EXPECT_GE(accepted, 0);
  if (accepted >= 0) XmlRpcSocket::close(accepted);
  XmlRpcSocket::close(fd);
}

TEST(SocketLocal, ConnectsToAPathNamedSocket) {
  // The process id keeps parallel runs apart. A leftover file is unlinked below because bind fails
  // on an existing path.
  std::string path = "/tmp/orv-xs-local-" + std::to_string(::getpid());
  int server = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  ::unlink(path.c_str());
  ASSERT_EQ(::bind(server, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ASSERT_EQ(::listen(server, 1), 0);

  int fd = XmlRpcSocket::openLocal();
  ASSERT_GE(fd, 0);
  // Succeeds without an accept call, since the kernel queues the connection on the listening
  // socket.
  EXPECT_TRUE(XmlRpcSocket::connectLocal(fd, path));
  XmlRpcSocket::close(fd);
  fd = XmlRpcSocket::openLocal();
  EXPECT_FALSE(XmlRpcSocket::connectLocal(fd, path + "-missing"));
  XmlRpcSocket::close(fd);
  ::close(server);
  ::unlink(path.c_str());
}

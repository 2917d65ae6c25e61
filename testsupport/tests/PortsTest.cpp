/*
 * Checks the port helpers against real sockets, both in this process and in a Python child. One
 * test shows that a reserved port refuses connects and a second bind; the other compares the ports
 * read from the system with those the sockets report. The set of ports taken before a listener
 * starts is what lets the wait tell the new port from older ones.
 */
#include "testsupport/Ports.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "testsupport/Child.h"
#include "testsupport/Programs.h"

using namespace std::chrono_literals;

namespace {

// errno of a connect to 127.0.0.1:port (or of a bind with SO_REUSEADDR
// when bindIt), 0 when it succeeded.
int errorOf(int port, bool bindIt) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  const int on = 1;
  if (bindIt) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<std::uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const sockaddr* address = reinterpret_cast<sockaddr*>(&a);
  // errno is read before the close, which could overwrite it.
  const int result =
      (bindIt ? ::bind(fd, address, sizeof a) : ::connect(fd, address, sizeof a)) == 0 ? 0 : errno;
  ::close(fd);
  return result;
}

}  // namespace

TEST(ReservedPort, RefusesConnectsAndCannotBeTakenWhileHeld) {
  testsupport::ReservedPort reserved;
  ASSERT_GT(reserved.port(), 0);
  EXPECT_EQ(errorOf(reserved.port(), false), ECONNREFUSED);
  // Linux lets two sockets share a port when both set SO_REUSEADDR and neither listens. The
  // refusal here shows that the reservation holds even against a socket with that option.
  EXPECT_EQ(errorOf(reserved.port(), true), EADDRINUSE);
  EXPECT_FALSE(testsupport::waitForPort(reserved.port(), 50ms));
  EXPECT_EQ(testsupport::listeningPorts().count(reserved.port()), 0u) << "it does not listen";
}

TEST(ListeningPorts, FindsTheOwnListenerAndAChildsServerOnPortZero) {
  // Must be taken before the socket is opened, or its port would count as already known.
  const std::set<int> before = testsupport::listeningPorts();
  testsupport::ListeningSocket socket;
  ASSERT_GT(socket.port(), 0);
  EXPECT_EQ(testsupport::waitForListeningPort(0, before, 1s), socket.port());
  EXPECT_TRUE(testsupport::waitForPort(socket.port(), 1s));
  // The kernel completes a connect from the backlog before anyone accepts, so the probe made by
  // waitForPort is still there to be taken.
  const int accepted = socket.accept(1s);
  EXPECT_GE(accepted, 0);
  if (accepted >= 0) ::close(accepted);

  // A child that never says its port: the port is read back from it.
  testsupport::Child server({testsupport::python(), "-c",
                             "import socket, time\n"
                             "a = socket.socket(); a.bind(('127.0.0.1', 0)); a.listen()\n"
                             "b = socket.socket(socket.AF_INET6); b.bind(('::1', 0)); b.listen()\n"
                             "c = socket.socket(); c.bind(('127.0.0.1', 0))\n"
                             "print(a.getsockname()[1], b.getsockname()[1], flush=True); time.sleep(30)\n"});
  // The child listens on a and b, while c is merely bound; two ports are therefore expected and c
  // must not show up.
  const std::set<int> ports = testsupport::waitForListeningPorts(server.pid(), 2, {}, 10s);
  const std::string said = server.waitForLine("");
  ASSERT_EQ(ports.size(), 2u) << said;
  std::set<int> expected;
  // Splits the line at its spaces. For "40001 40002" the first pass takes 0 to 5 and moves to 6;
  // the second finds no space, reads to the end and sets at to npos, which ends the loop.
  for (std::size_t at = 0, space = said.find(' '); at != std::string::npos;
       at = space == std::string::npos ? space : space + 1, space = said.find(' ', at))
    expected.insert(std::stoi(said.substr(at, space - at)));
  EXPECT_EQ(ports, expected) << "IPv4 and IPv6 listeners, not the bound one";
  // stoi stops at the space and so yields the first port, the IPv4 one.
  EXPECT_EQ(testsupport::listeningPorts(server.pid(), "127.0.0.1"), std::set<int>{std::stoi(said)})
      << "by address: the IPv4 one alone";
  EXPECT_EQ(testsupport::listeningPorts(server.pid(), "0.0.0.0"), std::set<int>{});
  // The text from the space on holds the second port; stoi skips the leading space.
  EXPECT_EQ(testsupport::listeningPorts(server.pid(), "::1"),
            std::set<int>{std::stoi(said.substr(said.find(' ')))});
  EXPECT_EQ(testsupport::listeningAddresses(server.pid()), (std::set<std::string>{"127.0.0.1", "::1"}));
  // Both ports are in the set passed as known, so nothing new can appear and the wait runs out.
  EXPECT_EQ(testsupport::waitForListeningPort(server.pid(), ports, 100ms), -1);
}

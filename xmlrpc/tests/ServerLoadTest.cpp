// The server under hostile clients: time-outs for silent and slow ones, the
// bound on buffered bodies, the bound on open connections, and fault texts
// built from hostile method names.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <thread>
#include <vector>

#include "testsupport/Child.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using namespace std::chrono_literals;
using XmlRpc::XmlRpcValue;

class Echo : public XmlRpc::XmlRpcServerMethod {
 public:
  explicit Echo(XmlRpc::XmlRpcServer* s) : XmlRpcServerMethod("echo", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override { result = params[0]; }
};

std::int64_t msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
      .count();
}

std::string header(std::size_t length) {
  return "POST /RPC2 HTTP/1.1\r\nContent-length: " + std::to_string(length) + "\r\n\r\n";
}

class ServerLoadTest : public ::testing::Test {
 protected:
  void start(const XmlRpc::XmlRpcServer::Limits& limits) {
    server.setLimits(limits);
    ASSERT_GT(thread.start(), 0);
  }
  bool echoAnswers(const std::string& text) {
    XmlRpc::XmlRpcClient client(thread.url().c_str());
    XmlRpcValue result;
    return client.execute("echo", XmlRpcValue(text), result) && !client.isFault() &&
           static_cast<std::string&>(result) == text;
  }
  std::size_t linesWith(const std::string& text) {
    std::size_t n = 0;
    for (const std::string& line : errors.lines()) n += line.find(text) != std::string::npos;
    return n;
  }

  peer::ErrorCapture errors;
  XmlRpc::XmlRpcServer server;
  Echo echo{&server};
  peer::ServerThread thread{server};
};

TEST_F(ServerLoadTest, SilentAndSlowClientsAreClosedAfterTheirTimeOuts) {
  XmlRpc::XmlRpcServer::Limits limits;
  limits.idleMs = 300;
  limits.requestMs = 500;
  start(limits);

  std::vector<std::unique_ptr<peer::RawSocket>> silent;
  for (int i = 0; i < 8; ++i) silent.push_back(std::make_unique<peer::RawSocket>(thread.port()));
  peer::RawSocket slow(thread.port());
  peer::RawSocket keptOpen(thread.port());
  ASSERT_TRUE(keptOpen.send(peer::httpPost(peer::methodCall("echo", "<param><value>k</value></param>"))));
  ASSERT_NE(keptOpen.receiveHttpAnswer().find("<value>k</value>"), std::string::npos);

  // The slow sender trickles a header that never ends: activity does not
  // save a request that is not through in time.
  const auto begun = std::chrono::steady_clock::now();
  const std::string part = "POST /RPC2 HTTP/1.1\r\nX-Fill: ";
  bool slowClosed = false;
  for (std::size_t i = 0; i < 30 && !slowClosed; ++i) {
    slowClosed = !slow.send(std::string(1, part[i % part.size()])) || slow.closedByPeer(100);
  }
  EXPECT_TRUE(slowClosed);
  EXPECT_GE(msSince(begun), 400);
  EXPECT_LT(msSince(begun), 2500);

  for (auto& s : silent) EXPECT_TRUE(s->closedByPeer(2000));
  EXPECT_TRUE(keptOpen.closedByPeer(2000));
  EXPECT_TRUE(echoAnswers("still here"));
  // Ten closed connections, a few lines.
  EXPECT_LE(linesWith("unbenutzte Verbindung nach"), 3u);
  EXPECT_EQ(linesWith("Anfrage nicht in 500 ms ganz angekommen"), 1u);
}

TEST_F(ServerLoadTest, BodiesBeyondTheTotalBoundAreRefusedAndSmallCallsGoOn) {
  XmlRpc::XmlRpcServer::Limits limits;
  limits.bodyBytes = 1 << 20;
  limits.totalBodyBytes = 256 * 1024;
  limits.smallBodyBytes = 4096;
  start(limits);

  peer::RawSocket first(thread.port());
  ASSERT_TRUE(first.send(header(200 * 1024) + std::string(10 * 1024, 'a')));
  std::this_thread::sleep_for(100ms);
  peer::RawSocket second(thread.port());
  ASSERT_TRUE(second.send(header(100 * 1024) + "<"));
  EXPECT_TRUE(second.closedByPeer());
  EXPECT_TRUE(errors.contains("Anfrage mit 102400 Bytes abgewiesen: Anfragen belegen schon 204800 Bytes."));
  EXPECT_TRUE(echoAnswers(std::string(3000, 's')));

  // What the first held is free again once it is gone.
  first.shutdownWrite();
  EXPECT_TRUE(first.closedByPeer());
  const std::string big(100 * 1024, 'b');
  EXPECT_TRUE(echoAnswers(big));
}

TEST_F(ServerLoadTest, AtTheConnectionBoundTheLongestSilentMakesRoom) {
  XmlRpc::XmlRpcServer::Limits limits;
  limits.connections = 3;
  start(limits);
  std::vector<std::unique_ptr<peer::RawSocket>> open;
  for (int i = 0; i < 3; ++i) {
    open.push_back(std::make_unique<peer::RawSocket>(thread.port()));
    std::this_thread::sleep_for(60ms);  // accepted in this order
  }
  // The third has sent part of a request since; the first is the most silent.
  ASSERT_TRUE(open[2]->send("POST"));
  EXPECT_TRUE(echoAnswers("room"));
  EXPECT_TRUE(open[0]->closedByPeer(1000));
  EXPECT_FALSE(open[1]->closedByPeer(200));
  EXPECT_FALSE(open[2]->closedByPeer(200));
}

// VmRSS of a process in kB, -1 when unknown.
long residentKb(int pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  long value = -1;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      break;
    }
    status.ignore(1 << 12, '\n');
  }
  return value;
}

// Forty clients send large bodies side by side, a small piece each in turn
// (each read of the server smaller than a small request), and hold back
// their ends: the server's resident size stays near its bound on all
// bodies together, whether they come with a Content-length or in chunks (a
// chunked body's bytes count as they are buffered; a small request's
// allowance is not given to each read), and the server still answers.
TEST(ServerBodyBound, ManySendersHoldingBackTheirEndsStayWithinTheBoundInEitherFraming) {
  constexpr std::size_t kBound = 8u << 20, kBody = 6u << 20, kPiece = 16u << 10;
  constexpr int kSenders = 40;
  for (const bool chunked : {false, true}) {
    const char* framing = chunked ? "chunked" : "Content-length";
    testsupport::ChildOptions options;
    // Freed blocks go back at once, as without the sanitizer.
    options.env = {"ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0"};
    testsupport::Child server({std::string(ORV_BIN_DIR) + "/PeerTestServer", "0", "120",
                               std::to_string(kBound), std::to_string(kBound)},
                              options);
    const int port = std::atoi(server.waitForLine("PORT ").substr(5).c_str());
    ASSERT_GT(port, 0) << server.err();
    const long before = residentKb(server.pid());

    std::vector<std::unique_ptr<peer::RawSocket>> senders;
    for (int i = 0; i < kSenders; ++i) {
      senders.push_back(std::make_unique<peer::RawSocket>(port));
      timeval wait{0, 200 * 1000};
      ::setsockopt(senders.back()->fd(), SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
      senders.back()->send(chunked ? std::string("POST /RPC2 HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n")
                                   : header(kBody) + "<");
    }
    char hex[16];
    std::snprintf(hex, sizeof hex, "%zx\r\n", kPiece);
    const std::string piece = chunked ? hex + std::string(kPiece, 'c') + "\r\n" : std::string(kPiece, 'c');
    std::vector<bool> open(kSenders, true);
    long peak = before;
    for (std::size_t sent = 0; sent + kPiece < kBody; sent += kPiece) {
      for (int i = 0; i < kSenders; ++i)
        if (open[i])
          open[i] =
              ::send(senders[i]->fd(), piece.data(), piece.size(), MSG_NOSIGNAL) >= 0 || errno == EAGAIN;
      peak = std::max(peak, residentKb(server.pid()));
      std::this_thread::sleep_for(5ms);  // the server takes each piece on its own
    }
    std::this_thread::sleep_for(300ms);
    peak = std::max(peak, residentKb(server.pid()));
    // The bound, the room it grows by, and the buffers and allocator pools
    // of forty connections (about 25 MB chunked, 6 MB with lengths, under
    // the sanitizer); unbounded it is about 200 MB.
    const long grownMb = (peak - before) / 1024;
    EXPECT_LT(grownMb, 5 * static_cast<long>(kBound >> 20)) << framing;

    XmlRpc::XmlRpcClient client(("xmlrpc://127.0.0.1:" + std::to_string(port)).c_str());
    XmlRpcValue result;
    EXPECT_TRUE(client.execute("echo", XmlRpcValue(std::string("after")), result)) << framing;
    EXPECT_EQ(result.toXml(), "<value>after</value>") << framing;
    server.terminate();
    EXPECT_NE(server.err().find("abgewiesen"), std::string::npos) << framing << server.err();
    std::printf("%s: resident %ld kB at the start, peak %ld kB\n", framing, before, peak);
  }
}

// A socket connected when the test says.
struct PreparedSocket {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ~PreparedSocket() { ::close(fd); }
  bool connectTo(int port) const {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return ::connect(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) == 0;
  }
  // What arrives within waitMs, up to the peer's close.
  std::string receive(int waitMs) const {
    std::string got;
    const auto begun = std::chrono::steady_clock::now();
    for (;;) {
      const int left = waitMs - static_cast<int>(msSince(begun));
      pollfd p{fd, POLLIN, 0};
      if (left <= 0 || ::poll(&p, 1, left) <= 0) return got;
      char buf[4096];
      const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
      if (n <= 0) return got;
      got.append(buf, static_cast<std::size_t>(n));
      if (got.find("</methodResponse>") != std::string::npos) return got;
    }
  }
};

// At the connection bound (as when out of descriptors) each new connection
// closes the longest-silent one; a connection whose request has arrived but
// is not read yet is not silent, so a flood of new connections never closes
// it before its answer.
TEST(ServerAtItsBound, AFloodDoesNotCloseAConnectionWhoseRequestWaits) {
  XmlRpc::XmlRpcServer server;
  Echo echo{&server};
  XmlRpc::XmlRpcServer::Limits limits;
  limits.connections = 6;
  server.setLimits(limits);
  ASSERT_TRUE(server.bindAndListen(0, 100, "127.0.0.1"));
  std::vector<std::unique_ptr<PreparedSocket>> fill, flood;
  for (int i = 0; i < 5; ++i) fill.push_back(std::make_unique<PreparedSocket>());
  for (int i = 0; i < 60; ++i) flood.push_back(std::make_unique<PreparedSocket>());
  PreparedSocket probe;
  for (const auto& s : fill) ASSERT_TRUE(s->connectTo(server.port()));
  for (int i = 0; i < 3; ++i) server.work(10);
  // The probe is taken before its request comes, then sends it while the
  // flood waits in the listen queue.
  ASSERT_TRUE(probe.connectTo(server.port()));
  for (int i = 0; i < 3; ++i) server.work(10);
  const std::string request = peer::httpPost(peer::methodCall("echo", "<param><value>p</value></param>"));
  ASSERT_EQ(::send(probe.fd, request.data(), request.size(), MSG_NOSIGNAL),
            static_cast<ssize_t>(request.size()));
  for (const auto& s : flood) s->connectTo(server.port());
  std::this_thread::sleep_for(50ms);
  std::string answer;
  for (int i = 0; i < 10 && answer.find("</methodResponse>") == std::string::npos; ++i) {
    server.work(10);
    answer += probe.receive(10);
  }
  EXPECT_NE(answer.find("<value>p</value>"), std::string::npos) << answer;
}

TEST_F(ServerLoadTest, FaultTextsCarryHostileMethodNamesEncoded) {
  start({});
  struct Case {
    const char* name;
    std::string methodName;
    std::string faultText;
  } cases[] = {
      {"control bytes", std::string("ab\0c\x01", 5), "ab\\x00c\\x01: unknown method name"},
      {"markup once", "x&lt;y&amp;", "x&lt;y&amp;: unknown method name"},
      {"long name is cut", std::string(5000, 'n'), std::string(256, 'n') + "...: unknown method name"},
  };
  for (const Case& c : cases) {
    peer::RawSocket socket(thread.port());
    ASSERT_TRUE(socket.send(peer::httpPost("<methodCall><methodName>" + c.methodName +
                                           "</methodName><params></params></methodCall>")));
    const std::string answer = socket.receiveHttpAnswer();
    EXPECT_NE(answer.find("<value>" + c.faultText + "</value>"), std::string::npos) << c.name << answer;
    for (unsigned char b : answer) EXPECT_TRUE(b >= 0x20 || b == '\r' || b == '\n' || b == '\t') << c.name;
  }
}

}  // namespace

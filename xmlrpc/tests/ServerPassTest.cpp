// What one server pass does with new connections: requests waiting in the
// listen queue are answered in the same pass, partial and silent
// connections hold up nobody, and a client that closes after its answer
// gets its connection ended at once without losing a byte of any answer.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "xmlrpc/XmlRpcServer.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using XmlRpc::XmlRpcValue;
using namespace std::chrono_literals;

class Echo : public XmlRpc::XmlRpcServerMethod {
 public:
  explicit Echo(XmlRpc::XmlRpcServer* s) : XmlRpcServerMethod("echo", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override { result = params[0]; }
};

// A string of the requested length.
class Big : public XmlRpc::XmlRpcServerMethod {
 public:
  explicit Big(XmlRpc::XmlRpcServer* s) : XmlRpcServerMethod("big", s) {}
  void execute(XmlRpcValue& params, XmlRpcValue& result) override {
    result = XmlRpcValue(std::string(static_cast<int>(params[0]), 'b'));
  }
};

std::string echoRequest(const std::string& text) {
  return peer::httpPost(peer::methodCall("echo", "<param><value>" + text + "</value></param>"));
}

bool answered(const std::string& answer, const std::string& text) {
  return answer.find("<value>" + text + "</value>") != std::string::npos;
}

// The server driven pass by pass from the test's thread.
class ServerPassTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.bindAndListen(0, 100, "127.0.0.1")); }

  peer::ErrorCapture errors;
  XmlRpc::XmlRpcServer server;
  Echo echo{&server};
};

TEST_F(ServerPassTest, RequestsWaitingInTheListenQueueAreAllAnsweredInOnePass) {
  std::vector<std::unique_ptr<peer::RawSocket>> clients;
  for (int i = 0; i < 20; ++i) {
    clients.push_back(std::make_unique<peer::RawSocket>(server.port()));
    ASSERT_TRUE(clients.back()->send(echoRequest("c" + std::to_string(i))));
  }
  std::this_thread::sleep_for(20ms);
  server.work(100);
  for (int i = 0; i < 20; ++i)
    EXPECT_TRUE(answered(clients[i]->receiveHttpAnswer(200), "c" + std::to_string(i))) << i;
}

TEST_F(ServerPassTest, PartialAndSilentConnectionsHoldUpNobody) {
  peer::RawSocket silent(server.port());
  peer::RawSocket split(server.port());
  const std::string request = echoRequest("split");
  const std::size_t half = request.size() / 2;
  ASSERT_TRUE(split.send(request.substr(0, half)));
  std::this_thread::sleep_for(20ms);
  server.work(50);  // takes both; the split request is not through yet
  EXPECT_EQ(server.connectionCount(), 2u);

  // A new client is answered in the pass its request arrives in.
  peer::RawSocket other(server.port());
  ASSERT_TRUE(other.send(echoRequest("other")));
  std::this_thread::sleep_for(20ms);
  server.work(50);
  EXPECT_TRUE(answered(other.receiveHttpAnswer(200), "other"));

  ASSERT_TRUE(split.send(request.substr(half)));
  std::this_thread::sleep_for(20ms);
  server.work(50);
  EXPECT_TRUE(answered(split.receiveHttpAnswer(200), "split"));
  EXPECT_FALSE(silent.closedByPeer(50));
}

// After its answer a client closes (or half-closes) its side: the server
// ends the connection with a reset once every byte of its answers has been
// taken, which the client reads as ECONNRESET behind the whole answer; a
// connection that ends inside a request is closed the ordinary way.
TEST_F(ServerPassTest, AClientThatClosesBetweenRequestsIsResetOnlyWhenItHoldsEveryAnswer) {
  peer::RawSocket done(server.port());
  ASSERT_TRUE(done.send(echoRequest("one")));
  server.work(50);
  ASSERT_TRUE(answered(done.receiveHttpAnswer(200), "one"));
  done.shutdownWrite();
  std::this_thread::sleep_for(20ms);
  for (int i = 0; i < 3; ++i) server.work(20);
  EXPECT_EQ(server.connectionCount(), 0u);
  char byte;
  errno = 0;
  EXPECT_EQ(::recv(done.fd(), &byte, 1, MSG_DONTWAIT), -1);
  EXPECT_EQ(errno, ECONNRESET);

  // Request and end of input together, the answer read only afterwards.
  peer::RawSocket hasty(server.port());
  ASSERT_TRUE(hasty.send(echoRequest("two")));
  hasty.shutdownWrite();
  std::this_thread::sleep_for(20ms);
  for (int i = 0; i < 3; ++i) server.work(20);
  EXPECT_EQ(server.connectionCount(), 0u);
  EXPECT_TRUE(answered(hasty.receiveHttpAnswer(200), "two"));

  peer::RawSocket partial(server.port());
  ASSERT_TRUE(partial.send("POST /RPC2 HTTP/1.1\r\n"));
  partial.shutdownWrite();
  std::this_thread::sleep_for(20ms);
  for (int i = 0; i < 3; ++i) server.work(20);
  EXPECT_EQ(server.connectionCount(), 0u);
  errno = 0;
  EXPECT_EQ(::recv(partial.fd(), &byte, 1, MSG_DONTWAIT), 0) << errno;
}

// An answer larger than the socket takes is still on its way when the
// client's end of input is read: the connection is closed only behind its
// last byte, never reset.
TEST(ServerClose, AnAnswerStillUnreadIsNeverCutOffByTheClientsClose) {
  peer::ErrorCapture errors;
  XmlRpc::XmlRpcServer server;
  Big big{&server};
  peer::ServerThread thread{server};
  ASSERT_GT(thread.start(), 0);
  const int size = 3 * 1024 * 1024;
  peer::RawSocket client(thread.port());
  ASSERT_TRUE(client.send(peer::httpPost(
      peer::methodCall("big", "<param><value><i4>" + std::to_string(size) + "</i4></value></param>"))));
  client.shutdownWrite();
  std::this_thread::sleep_for(300ms);  // the server fills the socket and sees the end of input
  const std::string answer = client.receiveHttpAnswer(10000);
  EXPECT_NE(peer::bodyOf(answer).find("<value>" + std::string(size, 'b') + "</value>"), std::string::npos)
      << answer.size();
  EXPECT_TRUE(client.closedByPeer());
}

}  // namespace

#include "commlib/CallbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "xmlrpc/XmlRpcServerConnection.h"

namespace commlib {

namespace {

std::uint32_t addressOf(const sockaddr_in& a) {
  return a.sin_family == AF_INET ? ntohl(a.sin_addr.s_addr) : 0;
}

// A connection that names its peer to the server while a request runs.
// The peer comes from the accept; our own address of the connection is
// asked for once, and only for a peer off loopback (a loopback call is
// from this machine whatever it came in on).
class CallerConnection : public XmlRpc::XmlRpcServerConnection {
 public:
  CallerConnection(int fd, CallbackServer* server)
      : XmlRpcServerConnection(fd, server, true), server_(server) {}

 protected:
  void executeRequest() override {
    if (!known_) {
      known_ = true;
      caller_.peer = peerAddress();
      sockaddr_in local{};
      socklen_t length = sizeof local;
      if (!TrustedPeers::isLoopback(caller_.peer) &&
          ::getsockname(getfd(), reinterpret_cast<sockaddr*>(&local), &length) == 0)
        caller_.local = addressOf(local);
    }
    server_->setCaller(caller_);
    XmlRpcServerConnection::executeRequest();
    server_->setCaller(Caller{});
  }

 private:
  CallbackServer* server_;
  Caller caller_;
  bool known_ = false;
};

}  // namespace

XmlRpc::XmlRpcServerConnection* CallbackServer::createConnection(int fd) {
  return new CallerConnection(fd, this);
}

}  // namespace commlib

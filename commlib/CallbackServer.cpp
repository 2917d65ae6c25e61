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
class CallerConnection : public XmlRpc::XmlRpcServerConnection {
 public:
  CallerConnection(int fd, CallbackServer* server)
      : XmlRpcServerConnection(fd, server, true), server_(server) {
    sockaddr_in peer{}, local{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0) caller_.peer = addressOf(peer);
    length = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) == 0)
      caller_.local = addressOf(local);
  }

 protected:
  void executeRequest() override {
    server_->setCaller(caller_);
    XmlRpcServerConnection::executeRequest();
    server_->setCaller(Caller{});
  }

 private:
  CallbackServer* server_;
  Caller caller_;
};

}  // namespace

XmlRpc::XmlRpcServerConnection* CallbackServer::createConnection(int fd) {
  return new CallerConnection(fd, this);
}

}  // namespace commlib

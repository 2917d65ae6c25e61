#pragma once
// The XML-RPC server of the callback side. It tells its methods who made
// the call that is running.
#include "commlib/TrustedPeers.h"
#include "xmlrpc/XmlRpcServer.h"

namespace commlib {

class CallbackServer : public XmlRpc::XmlRpcServer {
 public:
  // The caller of the method running now (server thread only).
  const Caller& caller() const { return caller_; }
  void setCaller(const Caller& caller) { caller_ = caller; }

 protected:
  XmlRpc::XmlRpcServerConnection* createConnection(int fd) override;

 private:
  Caller caller_;
};

}  // namespace commlib

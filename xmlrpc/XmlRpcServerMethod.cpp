/*
 * Registration runs in the base constructor, before the derived part exists; a null server_ skips
 * both calls.
 */
#include "xmlrpc/XmlRpcServerMethod.h"

#include "xmlrpc/XmlRpcServer.h"

namespace XmlRpc {

XmlRpcServerMethod::XmlRpcServerMethod(const std::string& name, XmlRpcServer* server)
    : name_(name), server_(server) {
  if (server_) server_->registerMethod(this);
}

XmlRpcServerMethod::~XmlRpcServerMethod() {
  if (server_) server_->unregisterMethod(this);
}

}  // namespace XmlRpc

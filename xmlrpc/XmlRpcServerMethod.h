#pragma once
// Base class of the methods a server answers. A method constructed with a
// server enters itself into the server's method map and leaves it again
// when destroyed.
#include <string>

#include "xmlrpc/XmlRpcValue.h"

namespace XmlRpc {

class XmlRpcServer;

class XmlRpcServerMethod {
 public:
  explicit XmlRpcServerMethod(const std::string& name, XmlRpcServer* server = nullptr);
  virtual ~XmlRpcServerMethod();

  XmlRpcServerMethod(const XmlRpcServerMethod&) = delete;
  XmlRpcServerMethod& operator=(const XmlRpcServerMethod&) = delete;

  // params is the array of the call's parameters (invalid when it has none).
  virtual void execute(XmlRpcValue& params, XmlRpcValue& result) = 0;
  virtual std::string help() { return std::string(); }

  const std::string& name() const { return name_; }

 protected:
  std::string name_;
  XmlRpcServer* server_;

 private:
  friend class XmlRpcServer;  // forgets server_ when the server goes first
};

}  // namespace XmlRpc

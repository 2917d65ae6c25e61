/*
 * Declares two server methods that override execute and help; they add no fields, so what they
 * report comes from the server they are constructed with.
 */
#pragma once
// The introspection methods "system.listMethods" and "system.methodHelp".
#include "xmlrpc/XmlRpcServerMethod.h"

namespace XmlRpc {

class ListMethods : public XmlRpcServerMethod {
 public:
  explicit ListMethods(XmlRpcServer* server);
  void execute(XmlRpcValue& params, XmlRpcValue& result) override;
  std::string help() override;
};

class MethodHelp : public XmlRpcServerMethod {
 public:
  explicit MethodHelp(XmlRpcServer* server);
  void execute(XmlRpcValue& params, XmlRpcValue& result) override;
  std::string help() override;
};

}  // namespace XmlRpc

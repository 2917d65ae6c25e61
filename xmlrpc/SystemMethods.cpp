/*
 * Answers two introspection calls from the server's own method table: one has the server fill in
 * the names, the other looks up a method and returns its help text. Bad arguments are reported by
 * throwing XmlRpcException.
 */
#include "xmlrpc/SystemMethods.h"

#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcServer.h"

namespace XmlRpc {

ListMethods::ListMethods(XmlRpcServer* server) : XmlRpcServerMethod("system.listMethods", server) {}

void ListMethods::execute(XmlRpcValue&, XmlRpcValue& result) {
  server_->methodNames(result);
}

std::string ListMethods::help() {
  return "List all methods available on a server as an array of strings";
}

MethodHelp::MethodHelp(XmlRpcServer* server) : XmlRpcServerMethod("system.methodHelp", server) {}

void MethodHelp::execute(XmlRpcValue& params, XmlRpcValue& result) {
  XmlRpcValue& name = params[0];
  // Tested before the string cast below, so a parameter of another type ends in an error naming
  // the method.
  if (name.getType() != XmlRpcValue::TypeString)
    throw XmlRpcException(std::string("system.methodHelp") + ": Invalid argument type");
  XmlRpcServerMethod* method = server_->lookupMethod(static_cast<std::string&>(name));
  if (method == nullptr) throw XmlRpcException(std::string("system.methodHelp") + ": Unknown method name");
  result = XmlRpcValue(method->help());
}

std::string MethodHelp::help() {
  return "Retrieve the help string for a named method";
}

}  // namespace XmlRpc

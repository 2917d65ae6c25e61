#pragma once
// The test's side of a recording XML-RPC stand-in (a Python script on the
// module testsupport/python/orvstandin.py): started as a child, its port
// read from its first line "PORT n", its recorded calls taken over with
// "takecalls".
#include <string>
#include <vector>

#include "testsupport/Child.h"
#include "xmlrpc/XmlRpcValue.h"

namespace testsupport {

class StandIn {
 public:
  // script relative to the source root; the port is awaited up to wait.
  explicit StandIn(const std::string& script, const std::vector<std::string>& args = {},
                   const ChildOptions& options = {}, std::chrono::milliseconds wait = 20s);
  int port() const { return port_; }
  bool running() const { return port_ > 0; }
  // The rest of the first line behind the port ("PORT n rest").
  const std::string& announced() const { return announced_; }
  std::string hostPort() const { return "127.0.0.1:" + std::to_string(port_); }
  std::string url() const { return "xmlrpc://" + hostPort(); }
  Child& process() { return child_; }

  // One call on a client of its own; an invalid value when the call
  // failed or answered a fault.
  XmlRpc::XmlRpcValue call(const std::string& method,
                           const XmlRpc::XmlRpcValue& params = XmlRpc::XmlRpcValue()) const;
  // The calls recorded since the last look, each [method, [[type, value], ...]].
  XmlRpc::XmlRpcValue takeCalls() const;

 private:
  Child child_;
  int port_ = -1;
  std::string announced_;
};

// An XML-RPC call to 127.0.0.1:port on a client of its own; an invalid
// value when it failed or answered a fault.
XmlRpc::XmlRpcValue callLocal(int port, const std::string& method,
                              const XmlRpc::XmlRpcValue& params = XmlRpc::XmlRpcValue());
// An array of the values, for the parameters of a call.
XmlRpc::XmlRpcValue params(std::initializer_list<XmlRpc::XmlRpcValue> values);

}  // namespace testsupport

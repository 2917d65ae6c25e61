/*
 * Starts a Python script as a child, learns its port from the first line starting with "PORT ",
 * and makes XML-RPC calls to it on loopback. The constructor has to get that port before a call
 * can reach the child; takeCalls() goes through call(), which goes through callLocal().
 */
#include "testsupport/StandIn.h"

#include <cstdlib>

#include "testsupport/Programs.h"
#include "xmlrpc/XmlRpcClient.h"

namespace testsupport {

StandIn::StandIn(const std::string& script, const std::vector<std::string>& args, const ChildOptions& options,
                 std::chrono::milliseconds wait)
    : child_(pythonScript(script, args), options) {
  const std::string found = child_.waitForLine("PORT ", wait);
  // Without that line port_ stays -1, so running() answers false.
  if (found.empty()) return;
  const std::string line = found.substr(5);
  std::size_t used = 0;
  port_ = std::stoi(line, &used);
  // "PORT 8080 extra" leaves "8080 extra" after the five-character prefix; used is 4, so
  // announced_ becomes "extra". With nothing behind the number it stays empty.
  if (used < line.size()) announced_ = line.substr(used + 1);
}

XmlRpc::XmlRpcValue StandIn::call(const std::string& method, const XmlRpc::XmlRpcValue& ps) const {
  return callLocal(port_, method, ps);
}

XmlRpc::XmlRpcValue StandIn::takeCalls() const {
  return call("takecalls");
}

XmlRpc::XmlRpcValue callLocal(int port, const std::string& method, const XmlRpc::XmlRpcValue& ps) {
  const std::string url = "xmlrpc://127.0.0.1:" + std::to_string(port);
  XmlRpc::XmlRpcClient client(url.c_str());
  XmlRpc::XmlRpcValue result;
  // execute() also succeeds when the server answers a fault, so isFault() has to be asked
  // separately.
  if (!client.execute(method.c_str(), ps, result) || client.isFault()) return XmlRpc::XmlRpcValue();
  return result;
}

XmlRpc::XmlRpcValue params(std::initializer_list<XmlRpc::XmlRpcValue> values) {
  XmlRpc::XmlRpcValue p;
  p.ensureArray(static_cast<int>(values.size()));
  int i = 0;
  for (const auto& v : values) p[i++] = v;
  return p;
}

}  // namespace testsupport

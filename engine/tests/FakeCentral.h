#pragma once
// The test's side of the stand-in central (CentralStandIn.py): it starts
// the script, reads the calls it recorded and drives it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "testsupport/StandIn.h"
#include "xmlrpc/XmlRpcValue.h"

namespace engine::testing {

template <class Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    if (pred()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return pred();
}

std::size_t count(const std::string& text, const std::string& part);
// Ints, doubles, booleans and texts as text; "?" for other types.
std::string textOf(const XmlRpc::XmlRpcValue& v);

// One recorded call: "port method type:value type:value ..." with the
// parameters' XML-RPC type names.
struct Call {
  int port;
  std::string method;
  std::string line;
};

class FakeCentral {
 public:
  FakeCentral();
  // The loopback address of its own that the central listens on.
  const std::string& address() const { return address_; }

  XmlRpc::XmlRpcValue control(const char* method, const XmlRpc::XmlRpcValue& params);
  // Every call received so far (kept across looks).
  const std::vector<Call>& calls();
  std::size_t countCalls(int port, const std::string& method);
  // Events [address, key, value] to the callback of the port, one call each
  // or as one batch; how many were delivered, -1 when the port has none.
  int send(int port, const std::vector<std::vector<XmlRpc::XmlRpcValue>>& events, bool multi = false);
  bool registered(int port);
  // "reboot" (seconds), "hang" (port, on), "page" (on).
  void set(const char* method, XmlRpc::XmlRpcValue a, XmlRpc::XmlRpcValue b = XmlRpc::XmlRpcValue());

 private:
  testsupport::StandIn standIn_;
  std::string address_;
  std::vector<Call> calls_;
};

}  // namespace engine::testing

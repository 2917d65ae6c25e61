/*
 * Runs a scripted XML-RPC central for the tests and turns what it recorded into text they can
 * compare. Requests go through control(), which reports a failed call as a test failure but lets
 * the test go on, so send() and registered() check the result's type before reading it. calls()
 * adds the script's records to a list kept here, which countCalls() brings up to date and then
 * searches.
 */
#include "engine/tests/FakeCentral.h"

#include <cstdio>

namespace engine::testing {

using XmlRpc::XmlRpcValue;

namespace {
const std::string kScript = "engine/tests/CentralStandIn.py";

XmlRpcValue noParams() {
  XmlRpcValue none;
  none.ensureArray(0);
  return none;
}
}  // namespace

// Overlapping matches count too, as the search resumes one character after each hit: "aa" is found
// twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string textOf(const XmlRpcValue& v) {
  switch (v.getType()) {
    case XmlRpcValue::TypeInt:
      return std::to_string(static_cast<const int&>(v));
    case XmlRpcValue::TypeBoolean:
      return static_cast<const bool&>(v) ? "true" : "false";
    case XmlRpcValue::TypeString:
      return static_cast<const std::string&>(v);
    case XmlRpcValue::TypeDouble: {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.10g", static_cast<const double&>(v));
      return buf;
    }
    default:
      return "?";
  }
}

// address_ is read from standIn_, so standIn_ must stay declared before it.
FakeCentral::FakeCentral() : standIn_(kScript, {"120"}), address_(standIn_.announced()) {}

XmlRpcValue FakeCentral::control(const char* method, const XmlRpcValue& params) {
  const XmlRpcValue result = standIn_.call(method, params);
  if (!result.valid()) ADD_FAILURE() << method << standIn_.process().err();
  return result;
}

const std::vector<Call>& FakeCentral::calls() {
  // The kit's records [method, [[type, value], ...], port].
  const XmlRpcValue taken = control("takecalls", noParams());
  for (int i = 0; i < taken.size(); ++i) {
    Call c{static_cast<const int&>(taken[i][2]), textOf(taken[i][0]), ""};
    c.line = std::to_string(c.port) + " " + c.method;
    for (int p = 0; p < taken[i][1].size(); ++p)
      c.line += " " + textOf(taken[i][1][p][0]) + ":" + textOf(taken[i][1][p][1]);
    // Growing the list can move its elements, so a reference to one of them may not outlast the
    // next look.
    calls_.push_back(c);
  }
  return calls_;
}

std::size_t FakeCentral::countCalls(int port, const std::string& method) {
  std::size_t n = 0;
  for (const Call& c : calls())
    if (c.port == port && c.method == method) ++n;
  return n;
}

int FakeCentral::send(int port, const std::vector<std::vector<XmlRpcValue>>& events, bool multi) {
  XmlRpcValue p, list;
  // Keeps the parameter an array even when there are no events.
  list.ensureArray(0);
  for (std::size_t i = 0; i < events.size(); ++i)
    for (std::size_t k = 0; k < events[i].size(); ++k)
      list[static_cast<int>(i)][static_cast<int>(k)] = events[i][k];
  p[0] = port;
  p[1] = list;
  p[2] = multi;
  const XmlRpcValue r = control("send", p);
  // -2 marks an answer that is no integer, distinct from the -1 of a port without a callback.
  return r.getType() == XmlRpcValue::TypeInt ? static_cast<const int&>(r) : -2;
}

bool FakeCentral::registered(int port) {
  XmlRpcValue r = control("registered", noParams());
  return r.getType() == XmlRpcValue::TypeStruct && r.hasMember(std::to_string(port));
}

void FakeCentral::set(const char* method, XmlRpcValue a, XmlRpcValue b) {
  XmlRpcValue p;
  p[0] = a;
  if (b.valid()) p[1] = b;
  control(method, p);
}

}  // namespace engine::testing

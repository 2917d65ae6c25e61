/*
 * Serves the XML-RPC calls "init", "command" and "setValue" by reading their parameters leniently
 * and acting on the shared link state. Malformed parameters become empty texts or zeros instead of
 * errors, and each method answers a one-element array through answer().
 */
#include "links/core/LinkMethods.h"

#include <cstdlib>

#include "links/core/CommandWord.h"

namespace links {

using XmlRpc::XmlRpcValue;

std::string textParam(XmlRpcValue& params, int i) {
  if (params.getType() != XmlRpcValue::TypeArray || i >= params.size()) return {};
  XmlRpcValue& v = params[i];
  if (v.getType() != XmlRpcValue::TypeString) return {};
  return static_cast<std::string&>(v);
}

// For example 3.9 gives 3, true gives 1, "12abc" gives 12 and "abc" gives 0.
int intParam(XmlRpcValue& params, int i) {
  if (params.getType() != XmlRpcValue::TypeArray || i >= params.size()) return 0;
  XmlRpcValue& v = params[i];
  switch (v.getType()) {
    case XmlRpcValue::TypeInt:
      return static_cast<int&>(v);
    case XmlRpcValue::TypeDouble:
      return static_cast<int>(static_cast<double&>(v));
    case XmlRpcValue::TypeBoolean:
      return static_cast<bool&>(v) ? 1 : 0;
    case XmlRpcValue::TypeString:
      return std::atoi(static_cast<std::string&>(v).c_str());
    default:
      return 0;
  }
}

void answer(XmlRpcValue& result, int value) {
  // Drops whatever the result held, so that indexing builds a new array.
  result.invalidate();
  result[0] = value;
}

void xmlInitInterface::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const std::string url = textParam(params, 0);
  const std::string id = textParam(params, 1);
  // An empty id unregisters the target, whatever url came with it.
  if (id.empty())
    context_.state.clearTarget();
  else
    context_.state.setTarget(url, id, context_.clock.nowMs(), context_.profile.initTimeoutMs);
  answer(result, 1);
}

void xmlControllInfo::execute(XmlRpcValue& params, XmlRpcValue& result) {
  CommandContext c{context_.state, context_.profile, context_.clock.nowMs(),
                   context_.activeSlots ? context_.activeSlots() : 0};
  answer(result, runCommandWord(c, textParam(params, 0), intParam(params, 1)));
}

void xmlSetValue::execute(XmlRpcValue& params, XmlRpcValue& result) {
  // The gate opens even when too few parameters came; only the handler call needs all three.
  state_.engineActive = true;
  if (params.getType() == XmlRpcValue::TypeArray && params.size() >= 3)
    handler_(textParam(params, 0), textParam(params, 1), params[2]);
  answer(result, 1);
}

}  // namespace links

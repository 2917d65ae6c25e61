#pragma once
// The XML-RPC methods every interface program serves: "init" registers the
// configuration target, "command" takes the control words.
#include <functional>

#include "links/core/LinkProfile.h"
#include "links/core/LinkState.h"
#include "platform/EngineClock.h"
#include "xmlrpc/XmlRpcServerMethod.h"

namespace links {

struct LinkContext {
  LinkState& state;
  const LinkProfile& profile;
  const platform::EngineClock& clock;
  std::function<int()> activeSlots;  // "IFCOUNT"
};

class xmlInitInterface : public XmlRpc::XmlRpcServerMethod {
 public:
  xmlInitInterface(XmlRpc::XmlRpcServer* server, LinkContext& context)
      : XmlRpcServerMethod("init", server), context_(context) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

 private:
  LinkContext& context_;
};

class xmlControllInfo : public XmlRpc::XmlRpcServerMethod {
 public:
  xmlControllInfo(XmlRpc::XmlRpcServer* server, LinkContext& context)
      : XmlRpcServerMethod("command", server), context_(context) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

 private:
  LinkContext& context_;
};

// "setValue" [address, key, value]: opens the engine gate, hands the call
// to the program's device side and answers [1].
class xmlSetValue : public XmlRpc::XmlRpcServerMethod {
 public:
  using Handler =
      std::function<void(const std::string& address, const std::string& key, XmlRpc::XmlRpcValue& value)>;
  xmlSetValue(XmlRpc::XmlRpcServer* server, LinkState& state, Handler handler)
      : XmlRpcServerMethod("setValue", server), state_(state), handler_(std::move(handler)) {}
  void execute(XmlRpc::XmlRpcValue& params, XmlRpc::XmlRpcValue& result) override;

 private:
  LinkState& state_;
  Handler handler_;
};

// Parameter i as a text; a missing parameter or another type reads as empty.
std::string textParam(XmlRpc::XmlRpcValue& params, int i);
// Parameter i as an integer (a double is cut, a text read as a number).
int intParam(XmlRpc::XmlRpcValue& params, int i);
// The one-element integer array every method answers.
void answer(XmlRpc::XmlRpcValue& result, int value);

}  // namespace links

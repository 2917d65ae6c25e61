#pragma once
// What every server method of the engine shares: the engine's state, the
// tables of the running execution, the visualisation slots, and the shape
// of an answer (an array of one element).
#include <string>

#include "engine/core/EngineState.h"
#include "engine/services/DeviceLinks.h"
#include "engine/services/ExecutionAccess.h"
#include "engine/services/ServerLog.h"
#include "engine/services/VisuSlots.h"
#include "xmlrpc/XmlRpcServerMethod.h"
#include "xmlrpc/XmlRpcValue.h"

namespace engine::services {

using XmlRpc::XmlRpcValue;

struct ServiceContext {
  EngineState& state;
  ExecutionAccess& access;
  VisuSlots& slots;
  DeviceLinks& links;
  ServerLog& serverLog;
};

// Registers itself under its name; every engine method answers the empty
// text to "system.methodHelp".
class EngineMethod : public XmlRpc::XmlRpcServerMethod {
 public:
  EngineMethod(const char* name, XmlRpc::XmlRpcServer* server, ServiceContext& context)
      : XmlRpcServerMethod(name, server), ctx_(context) {}
  std::string help() override { return std::string(); }

 protected:
  ServiceContext& ctx_;
};

// The answer array of one element.
inline void answer(XmlRpcValue& result, XmlRpcValue value) {
  result.invalidate();
  result[0] = std::move(value);
}

// Parameter i as a text or an integer; a parameter of another type throws
// the library's "type error", a missing one reads as empty or 0.
inline std::string textParam(XmlRpcValue& params, int i) {
  return static_cast<std::string&>(params[i]);
}
inline int intParam(XmlRpcValue& params, int i) {
  return static_cast<int&>(params[i]);
}
inline bool isText(XmlRpcValue& params, int i) {
  return params[i].getType() == XmlRpcValue::TypeString;
}
inline bool isInt(XmlRpcValue& params, int i) {
  return params[i].getType() == XmlRpcValue::TypeInt;
}

// Declares one method class: name, constructor and execute.
#define ORV_ENGINE_METHOD(Class)                                                   \
  class Class : public EngineMethod {                                              \
   public:                                                                         \
    Class(const char* name, XmlRpc::XmlRpcServer* server, ServiceContext& context) \
        : EngineMethod(name, server, context) {}                                   \
    void execute(XmlRpcValue& params, XmlRpcValue& result) override;               \
  }

}  // namespace engine::services

// "newhdwmsg" [system, source, object index, value key, value]: a device
// message from add-on software. "COMERR" marks the object's device as
// unreachable; any other key queues the value. 1, or -1 when it could not
// be queued.
#include "engine/core/interp/DeviceEvents.h"
#include "engine/services/ClientEvents.h"
#include "engine/services/EngineMethods.h"

namespace engine::services {

namespace {
constexpr char kMsgComError[] = "CE1 - Kommunikationsfehler bei Objekt ";
constexpr int kUnreachableBit = 2;
}  // namespace

void xmlNewHdwMsg::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int system = intParam(params, 0);
  const int source = intParam(params, 1);
  const int index = intParam(params, 2);
  const std::string key = textParam(params, 3);
  if (key == "COMERR") {
    ctx_.access.with([&](interp::Interpreter& it) {
      const ObjectRecord* o = it.tables.object(index);
      if (!o) return;
      interp::setObjectErrorFlags(it, index, kUnreachableBit);
      it.state.log.writeLog(2, kMsgComError, it.objectName(o));
    });
    return answer(result, 1);
  }
  EventRecord e;
  e.system = system;
  e.bus = 0;
  e.sourceKind = static_cast<std::uint8_t>(source);
  e.objectOrStatus = index;
  e.valueKey = key;
  XmlRpcValue& value = params[4];
  switch (value.getType()) {
    case XmlRpcValue::TypeString:
      e.value = ValueRecord::textValue(static_cast<std::string&>(value));
      break;
    case XmlRpcValue::TypeInt:
      e.value = ValueRecord::integer(static_cast<int&>(value));
      break;
    case XmlRpcValue::TypeDouble:
      e.value = ValueRecord::realValue(static_cast<double&>(value));
      break;
    default:
      break;  // no value: the execution thread leaves the object alone
  }
  answer(result, queueClientEvent(ctx_.state, std::move(e)) ? 1 : -1);
}

}  // namespace engine::services

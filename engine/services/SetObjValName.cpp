// "setobjvalname" [source, object name, value text, value key]: queues the
// value for the object of that name. 1 queued, -1 unknown object, a value
// key too long for the event record, or queue busy; no value for an empty
// text.
#include "engine/services/ClientEvents.h"
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlComSetObjValName::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int source = intParam(params, 0);
  const std::string name = textParam(params, 1);
  const std::string text = textParam(params, 2);
  const std::string key = textParam(params, 3);
  std::int32_t index = -1;
  ctx_.access.with([&](interp::Interpreter& it) { index = it.tables.findObject(name); });
  if (index < 0) return answer(result, -1);
  if (text.empty()) return;
  EventRecord e;
  e.sourceKind = static_cast<std::uint8_t>(source);
  e.objectOrStatus = index;
  e.valueKey = key;
  e.value = ValueRecord::textValue(text);
  answer(result, queueClientEvent(ctx_.state, std::move(e)) ? 1 : -1);
}

}  // namespace engine::services

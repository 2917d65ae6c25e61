// "setobjvalidx" [source, object index, value text]: the value goes to the
// execution thread through the event queue. 1 queued, 0 slot not signed on,
// -9 bad slot, -3 refused (not the slot's caller, or no input right), -1
// queue busy; no value for an empty text.
#include "engine/services/ClientEvents.h"
#include "engine/services/EngineMethods.h"
#include "engine/services/VisuCommands.h"
#include "engine/services/VisuUsers.h"
#include "xmlrpc/XmlRpcServer.h"

namespace engine::services {

void xmlComSetVarValueI::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int source = intParam(params, 0);
  const int index = intParam(params, 1);
  const std::string text = textParam(params, 2);
  if (source >= kFirstVisuSource) {
    if (source > kLastVisuSource) return answer(result, -9);
    const int slot = source - kFirstVisuSource;
    const std::uint32_t caller = server_ ? server_->callerAddress() : 0;
    // A remembered slot is woken only by its own client.
    VisuSlot known;
    if (ctx_.slots.snapshot(slot, known) && known.port != 0 && !hostIsCaller(known.host, caller))
      return answer(result, -3);
    switch (ctx_.slots.useForInput(slot)) {
      case VisuSlots::Use::Free:
        return answer(result, 0);
      case VisuSlots::Use::Reactivated:
        break;
      case VisuSlots::Use::Active:
        break;
    }
    if (visuInputCheck(ctx_, slot, index, caller) != 0) return answer(result, -3);
  }
  if (text.empty()) return;
  EventRecord e;
  e.sourceKind = static_cast<std::uint8_t>(source);
  e.objectOrStatus = index;  // checked by the execution thread
  e.valueKey = "0";
  e.value = ValueRecord::textValue(text);
  answer(result, queueClientEvent(ctx_.state, std::move(e)) ? 1 : -1);
}

}  // namespace engine::services

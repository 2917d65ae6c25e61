// "setobjvalidx" [source, object index, value text]: the value goes to the
// execution thread through the event queue. 1 queued, 0 slot not signed on,
// -9 bad slot, -1 queue busy; no value for an empty text.
#include "engine/services/ClientEvents.h"
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlComSetVarValueI::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int source = intParam(params, 0);
  const int index = intParam(params, 1);
  const std::string text = textParam(params, 2);
  if (source >= kFirstVisuSource) {
    if (source > kLastVisuSource) return answer(result, -9);
    switch (ctx_.slots.useForInput(source - kFirstVisuSource)) {
      case VisuSlots::Use::Free:
        return answer(result, 0);
      case VisuSlots::Use::Reactivated:
        if (ctx_.state.counts.signedOnVisu.load() < 1) ctx_.state.counts.signedOnVisu.store(1);
        break;
      case VisuSlots::Use::Active:
        break;
    }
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

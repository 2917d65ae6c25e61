// Small methods for the software around the engine: central type, time,
// alarms, interface list and interface registration.
#include "engine/core/interp/MailService.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/services/EngineMethods.h"

namespace engine::services {

namespace {
constexpr char kQueryAccepted = 1;
constexpr char kQueryPending = 9;
}  // namespace

void xmlgetcentraltype::execute(XmlRpcValue&, XmlRpcValue& result) {
  answer(result, std::to_string(ctx_.state.run.centralType.load()));
}

void xmlDateTimeRequest::execute(XmlRpcValue&, XmlRpcValue& result) {
  answer(result, static_cast<int>(ctx_.state.clock.localNow()));
}

// The alarm goes out as mail to the alarm address; the alarm object, when
// the program names one, gets the alarm and runs its macro whatever the
// mail's outcome.
void xmlNotifyAlert::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const int first = intParam(params, 0);
  const int second = intParam(params, 1);
  const std::string text = textParam(params, 2);
  const std::string message = textParam(params, 3);
  const std::string line = std::to_string(first) + " / " + std::to_string(second) + " / " + text;
  const int queued = interp::queueMail(ctx_.state, "", line, message);
  const std::int32_t alarm = ctx_.state.alarmObjectIndex.load();
  if (alarm >= 0) {
    ctx_.access.with([&](interp::Interpreter& it) {
      ObjectRecord* o = it.tables.object(alarm);
      if (!o || !o->valueVar) return;
      interp::setObjectValue(it, *o->valueVar, ValueRecord::textValue(line + " / " + message),
                             interp::kSourceApp, false, interp::kSourceApp);
      interp::queueMacro(it, alarm, 1);
    });
  }
  answer(result, queued);
}

// The query is left for the main loop, which sends the interface entries;
// while one waits, the caller is told to ask again.
void xmlgetinterfaces::execute(XmlRpcValue& params, XmlRpcValue& result) {
  InterfaceQuery query;
  query.kind = intParam(params, 0);
  query.type = intParam(params, 1);
  query.hostAndPort = textParam(params, 2);
  if (ctx_.state.interfaceQuery.pending()) return answer(result, std::string(1, kQueryPending));
  ctx_.state.interfaceQuery.set(std::move(query));
  answer(result, std::string(1, kQueryAccepted));
}

void xmlInterfaceStart::execute(XmlRpcValue& params, XmlRpcValue& result) {
  const std::string name = textParam(params, 0);
  ctx_.access.with([&](interp::Interpreter& it) {
    for (const auto& record : it.tables.interfaces) {
      if (!record || record->name != name) continue;
      record->regState = 0;
      it.state.run.interfaceInitRequested.store(1);
      break;
    }
  });
  answer(result, 1);
}

}  // namespace engine::services

// Small methods for the software around the engine: central type, time,
// alarms, interface list and interface registration.
#include "engine/services/EngineMethods.h"

namespace engine::services {

namespace {
constexpr char kQueryAccepted = 1;
constexpr char kQueryPending = 9;
// `QueueMail` without a usable alarm address.
constexpr int kMailOff = -100;
}  // namespace

void xmlgetcentraltype::execute(XmlRpcValue&, XmlRpcValue& result) {
  answer(result, std::to_string(ctx_.state.run.centralType.load()));
}

void xmlDateTimeRequest::execute(XmlRpcValue&, XmlRpcValue& result) {
  answer(result, static_cast<int>(ctx_.state.clock.localNow()));
}

// The engine sends no mail yet: the alarm answers as with mail switched off.
void xmlNotifyAlert::execute(XmlRpcValue& params, XmlRpcValue& result) {
  intParam(params, 0);
  intParam(params, 1);
  textParam(params, 2);
  textParam(params, 3);
  answer(result, kMailOff);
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

/*
 * Sends history records to a remote service over XML-RPC. Both requests go through one helper that
 * builds a client per call, and the process-wide HistoryService object keeps the port and whether
 * the database was opened. Writing opens the database on demand.
 */
#include "engine/core/interp/HistoryService.h"

#include <string>

#include "engine/core/NumberText.h"
#include "engine/core/ValueConvert.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/XmlRpcValue.h"

namespace engine::interp {

namespace {

std::string serviceUrl(const EngineState& state) {
  return "xmlrpc://" + state.config.historyServerAddress + ":" + std::to_string(historyService().port());
}

// One client per call; its connect and answer bounds are the clients' own.
bool call(const EngineState& state, const char* method, const XmlRpc::XmlRpcValue& params) {
  // The URL is built anew each time, so a changed port counts from the next call. execute also
  // returns true for a fault answer, hence the second test.
  XmlRpc::XmlRpcClient client(serviceUrl(state).c_str());
  XmlRpc::XmlRpcValue result;
  return client.execute(method, params, result) && !client.isFault();
}

}  // namespace

void HistoryService::setPort(int port) {
  port_.store(port);
  opened_.store(false);
}

HistoryService& historyService() {
  static HistoryService service;
  return service;
}

bool openHistoryDb(const EngineState& state) {
  std::string folder = state.log.historyFolder();
  if (folder.empty() || folder.back() != '/') folder += '/';
  const bool ok = call(state, "opendb", XmlRpc::XmlRpcValue(folder));
  // A failed open leaves the mark unset, so the next write tries again.
  if (ok) historyService().markOpened();
  return ok;
}

bool writeHistoryRemote(Interpreter& it, const VariableRecord& holder, int origin) {
  if (!historyService().opened()) openHistoryDb(it.state);
  const ObjectRecord* owner = holder.owner;
  const ValueRecord& v = holder.value;
  std::string kind;
  // A main value sends its owner's kind letter, such as "U"; other variables send their value type
  // as a number.
  if (it.isMainValue(holder))
    kind = std::string(1, owner->kind);
  else
    kind = std::to_string(static_cast<int>(v.type));
  const std::string number = v.type == ValueType::Real ? realToText(v.real, holder.decimals)
                                                       : std::to_string(static_cast<std::int32_t>(v.number));
  const ValueHolder h = it.holderOf(holder);

  // Assigning by index makes this an array, whose elements become the call's parameters in this
  // order.
  XmlRpc::XmlRpcValue params;
  // The call carries the time in 32 bits.
  params[0] = static_cast<int>(it.localNow());
  params[1] = it.objectName(owner);
  params[2] = kind;
  params[3] = number;
  params[4] = displayText(v, &h, holder.decimals).value_or("");
  params[5] = std::to_string(origin);
  return call(it.state, "writehist", params);
}

}  // namespace engine::interp

#include "commlib/CallbackMethods.h"

#include "commlib/EventRecords.h"
#include "xmlrpc/XmlRpcException.h"

namespace commlib {

using XmlRpc::XmlRpcException;
using XmlRpc::XmlRpcValue;

CallbackMethod::CallbackMethod(const char* name, CallbackState& state)
    : XmlRpcServerMethod(name, &state.server), state_(state) {}

void CallbackMethod::requireCaller(TrustedPeers::Role role) const {
  if (!state_.peers.accepts(role, state_.server.caller()))
    throw XmlRpcException(role == TrustedPeers::Engine ? "refused: not the engine this client signed on to"
                                                       : "refused: not a registered interface");
}

void CallbackMethod::storeEvent(const std::string& record) {
  const bool stored = state_.events.append(record);
  // The buffer holds text either way; the host shall fetch it.
  state_.notifier.post(HostNotifier::EventBufferHasText);
  if (!stored) throw XmlRpcException("event buffer full");
}

void RPCServerDLL::execute(XmlRpcValue&, XmlRpcValue&) {
  requireCaller(TrustedPeers::Engine);
  state_.notifier.post(HostNotifier::InputListHasRecords);
}

void SetVisuVal::execute(XmlRpcValue& params, XmlRpcValue&) {
  requireCaller(TrustedPeers::Engine);
  const XmlRpcValue& p = params;
  const int index = p[0];
  const std::string& text = p[1];
  if (!state_.notifier.registered()) return;
  switch (state_.inputs.append(index, text)) {
    case InputList::Stored:
      break;
    case InputList::Full:
      throw XmlRpcException("input list full");
    case InputList::TooLong:
      throw XmlRpcException("text longer than 511 characters");
  }
  state_.notifier.post(HostNotifier::InputListHasRecords);
}

void xmlEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  requireCaller(TrustedPeers::DeviceSource);
  storeEvent(deviceEventRecord(params));
}

void xmlEnoEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  requireCaller(TrustedPeers::DeviceSource);
  std::string record = enoceanRecord(params);
  if (!state_.notifier.registered()) return;
  storeEvent(record);
}

}  // namespace commlib

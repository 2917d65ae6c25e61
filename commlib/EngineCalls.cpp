/*
 * Sends commands and values to the engine through callPeer and maps each outcome to an int for the
 * host. comTaskrunner also watches for a sign-on or sign-off that the engine confirms and updates
 * the trusted peers to match.
 */
#include "commlib/EngineCalls.h"

#include "commlib/CallerBuffer.h"
#include "commlib/PeerCall.h"

namespace commlib {

using XmlRpc::XmlRpcValue;

namespace {

constexpr int SignOn = 1001;
constexpr int SignOff = 1002;

// A sign-on answer begins with the slot, 0 to 7, and ";".
bool grantsSlot(const std::string& answer) {
  return answer.size() >= 2 && answer[0] >= '0' && answer[0] <= '7' && answer[1] == ';';
}

}  // namespace

int comTaskrunner(TrustedPeers& peers, char* viewList, int code, int maxSize, const char* host, int port) {
  XmlRpcValue params;
  params[0] = code;
  // Codes up to 1000 send one parameter, so viewList then serves only for the answer.
  if (code > 1000) params[1] = XmlRpcValue(viewList);
  CallOutcome outcome = callPeer(peerUrl(host, port), "comtaskrunner", params);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  if (outcome.kind == CallOutcome::Fault) {
    copyCut(viewList, maxSize, textOf(outcome.value));
    return -2;
  }
  const XmlRpcValue* first = firstElement(outcome.value);
  if (first != nullptr && first->getType() == XmlRpcValue::TypeString) {
    const std::string& text = *first;
    // Trust is settled before the copy, so it changes even when viewList is too small for the
    // answer. "3;abc" grants a slot; "8;" or a bare "3" does not.
    if (code == SignOn && grantsSlot(text)) peers.add(TrustedPeers::Engine, argText(host), port);
    if (code == SignOff && text == "1") peers.remove(TrustedPeers::Engine, argText(host), port);
    if (copyWhole(viewList, maxSize, text)) return 1;
    return static_cast<int>(text.size());
  }
  int value = 0;
  if (firstInt(outcome.value, value)) return value;
  return -2;
}

int taskRSetObjValue(int source, int index, const char* value, const char* host, int port) {
  XmlRpcValue params;
  params[0] = source;
  params[1] = index;
  params[2] = XmlRpcValue(value == nullptr || *value == '\0' ? " " : value);
  CallOutcome outcome = callPeer(peerUrl(host, port), "setobjvalidx", params);
  if (outcome.kind == CallOutcome::NoAnswer) return -2;
  int result = 0;
  if (outcome.kind == CallOutcome::Fault || !firstInt(outcome.value, result)) return -3;
  return result;
}

}  // namespace commlib

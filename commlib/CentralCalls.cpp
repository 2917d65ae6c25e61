/*
 * Builds the parameters for each call to a central, sends them through callPeer or callPeerForText
 * and turns the outcome into the int the host gets. The answer is read as a result only once no
 * answer and a fault are ruled out. getParamInfo and getValue use one host buffer for both the
 * request and the answer, so the host must fill it anew before each call. initInterface also keeps
 * the list of trusted peers in step with the registration.
 */
#include "commlib/CentralCalls.h"

#include <climits>
#include <cstdlib>

#include "commlib/CallerBuffer.h"
#include "commlib/PeerCall.h"
#include "xmlrpc/CStringHelpers.h"

namespace commlib {

using XmlRpc::XmlRpcValue;

namespace {

// Where long has 64 bits, 3000000000 becomes 2147483647 instead of wrapping to a negative int;
// where long is no wider than int, neither test holds.
int clampToInt(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// vType picks the type that is sent: 1 a boolean, true only for the text "true"; 2 and 3 an int; 4
// a double; any other the text itself. For an int the leading digits count, so "12abc" sends 12
// and "abc" sends 0.
XmlRpcValue typedValue(const char* value, int vType) {
  switch (vType) {
    case 1:
      return XmlRpcValue(value != nullptr && argText(value) == "true");
    case 2:
    case 3:
      return XmlRpcValue(value == nullptr ? 0 : clampToInt(std::strtol(value, nullptr, 10)));
    case 4: {
      bool ok = false;
      double number = XmlRpc::StrToDouble(value, ok);
      return XmlRpcValue(ok ? number : 0.0);
    }
    default:
      return XmlRpcValue(value);
  }
}

}  // namespace

int getSysVal(const char* a, const char* b, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(a);
  params[1] = XmlRpcValue(b);
  CallOutcome outcome = callPeer(peerUrl(host, port), "getValue", params);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  if (outcome.kind == CallOutcome::Fault) return -2;
  return clampToInt(std::strtol(textOf(outcome.value).c_str(), nullptr, 10));
}

int deviceList(char* buffer, int maxSize, int checkBus, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(checkBus == 1);
  // A list takes megabytes: read into its text form without the values.
  std::string text;
  CallOutcome outcome =
      callPeerForText(peerUrl(host, port), "listDevices", params, text, DeviceListAnswerLimit);
  // A refusedLength above 0 marks an answer that was turned down for its size, so this test must
  // come before the plain no-answer case, which would give -1.
  if (outcome.kind == CallOutcome::NoAnswer && outcome.refusedLength > 0) return outcome.refusedLength;
  if (outcome.kind == CallOutcome::NoAnswer) {
    copyCut(buffer, maxSize, "ERROR: no Connection");
    return -1;
  }
  if (outcome.kind == CallOutcome::Fault) {
    copyCut(buffer, maxSize, "ERROR: " + text);
    return -2;
  }
  // A text of exactly maxSize characters is not copied either, since its zero needs one byte more;
  // the host then needs a buffer larger than the returned length.
  if (copyWhole(buffer, maxSize, text)) return 0;
  return static_cast<int>(text.size());
}

int getParamInfo(char* method, const char* address, const char* key, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(address);
  params[1] = XmlRpcValue(key);
  // The name is taken out of the buffer before the call, because the answer is written over it at
  // the end.
  const std::string name = argText(method);
  CallOutcome outcome = callPeer(peerUrl(host, port), name.c_str(), params);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  if (outcome.kind == CallOutcome::Fault) return -2;
  return copyWhole(method, ParamInfoBufferSize, textOf(outcome.value)) ? 0 : AnswerTooLong;
}

int setValue(const char* address, const char* key, const char* value, int vType, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(address);
  params[1] = XmlRpcValue(key);
  params[2] = typedValue(value, vType);
  CallOutcome outcome = callPeer(peerUrl(host, port), "setValue", params);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  if (outcome.kind == CallOutcome::Fault) return -2;
  return 0;
}

int getValue(char* buffer, const char* key, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(buffer);
  params[1] = XmlRpcValue(key);
  CallOutcome outcome = callPeer(peerUrl(host, port), "getValue", params);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  if (outcome.kind == CallOutcome::Fault) {
    copyCut(buffer, GetValueBufferSize, textOf(outcome.value));
    return -2;
  }
  return copyWhole(buffer, GetValueBufferSize, textOf(outcome.value)) ? 0 : AnswerTooLong;
}

int initInterface(TrustedPeers& peers, const char* callbackUrl, const char* id, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(callbackUrl);
  params[1] = XmlRpcValue(id);
  CallOutcome outcome = callPeer(peerUrl(host, port), "init", params);
  const bool ending = id == nullptr || *id == '\0';
  // The removal stands before the outcome tests, so a peer that cannot be reached loses its entry
  // too; the add below them needs an answer without a fault.
  if (ending) peers.remove(TrustedPeers::DeviceSource, argText(host), port);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  if (outcome.kind == CallOutcome::Fault) return -2;
  if (!ending) peers.add(TrustedPeers::DeviceSource, argText(host), port);
  return 1;
}

int reportValueUsage(const char* address, const char* valueId, int count, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(address);
  params[1] = XmlRpcValue(valueId);
  params[2] = count;
  CallOutcome outcome = callPeer(peerUrl(host, port), "reportValueUsage", params);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  if (outcome.kind == CallOutcome::Fault) return -2;
  const XmlRpcValue* first = firstElement(outcome.value);
  // The type is tested before the value is read: an int 1 or the text "true" gives 0.
  return first != nullptr && first->getType() == XmlRpcValue::TypeBoolean && static_cast<const bool&>(*first)
             ? 1
             : 0;
}

}  // namespace commlib

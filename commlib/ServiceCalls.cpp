/*
 * Builds small parameter arrays, sends them with callPeer and folds the outcome into int result
 * codes. Calls that expect an int share one mapping, while the serial number is read as a string
 * and copied to the host's buffer. The gateway call also changes the set of trusted peers once it
 * is answered.
 */
#include "commlib/ServiceCalls.h"

#include <cstdlib>

#include "commlib/CallerBuffer.h"
#include "commlib/CentralCalls.h"
#include "commlib/PeerCall.h"

namespace commlib {

using XmlRpc::XmlRpcValue;

namespace {

// A fault also fills outcome.value, with the fault struct, so kind is tested before the value is
// read.
int firstIntResult(const CallOutcome& outcome) {
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  int value = 0;
  if (outcome.kind == CallOutcome::Fault || !firstInt(outcome.value, value)) return -2;
  return value;
}

int callWithOneText(const char* method, const char* text, const char* host, int port) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(text);
  return firstIntResult(callPeer(peerUrl(host, port), method, params));
}

}  // namespace

int readSerialNumber(int mode, char* serialNo, const char* host, int port) {
  XmlRpcValue params;
  params[0] = mode;
  CallOutcome outcome = callPeer(peerUrl(host, port), "readserialno", params);
  if (outcome.kind == CallOutcome::NoAnswer) return -1;
  const XmlRpcValue* first = firstElement(outcome.value);
  // The null test must precede getType: an empty array answer has no first element and ends as -2.
  if (outcome.kind == CallOutcome::Fault || first == nullptr || first->getType() != XmlRpcValue::TypeString)
    return -2;
  return copyWhole(serialNo, SerialNumberBufferSize, static_cast<const std::string&>(*first)) ? 1
                                                                                              : AnswerTooLong;
}

int command(const char* statement, const char* host, int port) {
  return callWithOneText("command", statement, host, port);
}

int execScript(const char* script, const char* host, int port) {
  return callWithOneText("execscript", script, host, port);
}

int enoGatewayConfig(TrustedPeers& peers, const char* gatewayUrl, const char* ownUrl, int mode) {
  XmlRpcValue params;
  params[0] = XmlRpcValue(ownUrl);
  params[1] = mode;
  const std::string gateway = argText(gatewayUrl);
  CallOutcome outcome = callPeer("xmlrpc://" + gateway, "setconfig", params);
  // Trust follows the outcome kind alone: a fault or no answer adds nothing, while an answer
  // without a leading int still adds the gateway although -2 is returned.
  if (outcome.kind == CallOutcome::Answer) {
    std::size_t colon = gateway.rfind(':');
    std::string host = gateway.substr(0, colon);
    // "gw:2001" splits into "gw" and 2001. Without a colon, substr up to npos keeps the whole text
    // and the port is 80.
    int port = colon == std::string::npos ? 80 : std::atoi(gateway.c_str() + colon + 1);
    peers.add(TrustedPeers::DeviceSource, host, port);
  }
  return firstIntResult(outcome);
}

}  // namespace commlib

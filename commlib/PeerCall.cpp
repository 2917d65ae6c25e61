/*
 * Makes XML-RPC calls, each with a client created for that call alone, and sorts the result into
 * no answer, fault or answer. Both public call functions run through one template, which fills
 * either a value or a text depending on the type of its output argument. The readers at the end
 * pick an element or an int out of a value already received.
 */
#include "commlib/PeerCall.h"

#include "xmlrpc/XmlRpcClient.h"

namespace commlib {

std::string peerUrl(const char* host, int port) {
  return "xmlrpc://" + argText(host) + ":" + std::to_string(port);
}

namespace {

bool execute(XmlRpc::XmlRpcClient& client, const char* method, const XmlRpc::XmlRpcValue& params,
             XmlRpc::XmlRpcValue& result) {
  return client.execute(method, params, result);
}
bool execute(XmlRpc::XmlRpcClient& client, const char* method, const XmlRpc::XmlRpcValue& params,
             std::string& text) {
  return client.executeText(method, params, text);
}
void drop(XmlRpc::XmlRpcValue& result) {
  result.invalidate();
}
void drop(std::string& text) {
  // The swap hands the storage to a temporary that frees it; clear() would usually keep the
  // capacity of a large answer.
  std::string().swap(text);
}

// Out selects the execute and drop overloads. kind starts as NoAnswer, so the failure path only
// adds the refused length.
template <class Out>
CallOutcome call(const std::string& url, const char* method, const XmlRpc::XmlRpcValue& params,
                 int answerLimit, Out& result) {
  CallOutcome outcome;
  try {
    XmlRpc::XmlRpcClient client(url.c_str());
    if (answerLimit > 0) client.setAnswerLimit(answerLimit);
    if (!execute(client, method, params, result)) {
      // Whatever execute left in result is discarded, so NoAnswer carries no data.
      drop(result);
      outcome.refusedLength = client.refusedLength();
      return outcome;
    }
    outcome.kind = client.isFault() ? CallOutcome::Fault : CallOutcome::Answer;
  } catch (...) {
    outcome.kind = CallOutcome::NoAnswer;
    drop(result);
  }
  return outcome;
}

}  // namespace

CallOutcome callPeer(const std::string& url, const char* method, const XmlRpc::XmlRpcValue& params,
                     int answerLimit) {
  XmlRpc::XmlRpcValue value;
  CallOutcome outcome = call(url, method, params, answerLimit, value);
  outcome.value = std::move(value);
  return outcome;
}

CallOutcome callPeerForText(const std::string& url, const char* method, const XmlRpc::XmlRpcValue& params,
                            std::string& text, int answerLimit) {
  return call(url, method, params, answerLimit, text);
}

std::string textOf(const XmlRpc::XmlRpcValue& value) {
  return value.toText();
}

const XmlRpc::XmlRpcValue* firstElement(const XmlRpc::XmlRpcValue& answer) {
  if (answer.getType() != XmlRpc::XmlRpcValue::TypeArray) return &answer;
  if (answer.size() == 0) return nullptr;
  // Points into answer, so it is valid only while answer lives unchanged.
  return &answer[0];
}

bool firstInt(const XmlRpc::XmlRpcValue& answer, int& out) {
  const XmlRpc::XmlRpcValue* first = firstElement(answer);
  // out is written only on success: [5, "x"] and a bare 5 both give 5, while [] and ["5"] give
  // false.
  if (first == nullptr || first->getType() != XmlRpc::XmlRpcValue::TypeInt) return false;
  out = static_cast<const int&>(*first);
  return true;
}

}  // namespace commlib

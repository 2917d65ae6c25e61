#include "commlib/PeerCall.h"

#include "xmlrpc/XmlRpcClient.h"

namespace commlib {

std::string peerUrl(const char* host, int port) {
  return "xmlrpc://" + argText(host) + ":" + std::to_string(port);
}

CallOutcome callPeer(const std::string& url, const char* method, const XmlRpc::XmlRpcValue& params,
                     int answerLimit) {
  CallOutcome outcome;
  try {
    XmlRpc::XmlRpcClient client(url.c_str());
    if (answerLimit > 0) client.setAnswerLimit(answerLimit);
    if (!client.execute(method, params, outcome.value)) {
      outcome.value.invalidate();
      outcome.refusedLength = client.refusedLength();
      return outcome;
    }
    outcome.kind = client.isFault() ? CallOutcome::Fault : CallOutcome::Answer;
  } catch (...) {
    outcome.kind = CallOutcome::NoAnswer;
    outcome.value.invalidate();
  }
  return outcome;
}

std::string textOf(const XmlRpc::XmlRpcValue& value) {
  return value.toText();
}

const XmlRpc::XmlRpcValue* firstElement(const XmlRpc::XmlRpcValue& answer) {
  if (answer.getType() != XmlRpc::XmlRpcValue::TypeArray) return &answer;
  if (answer.size() == 0) return nullptr;
  return &answer[0];
}

bool firstInt(const XmlRpc::XmlRpcValue& answer, int& out) {
  const XmlRpc::XmlRpcValue* first = firstElement(answer);
  if (first == nullptr || first->getType() != XmlRpc::XmlRpcValue::TypeInt) return false;
  out = static_cast<const int&>(*first);
  return true;
}

}  // namespace commlib

#include "engine/services/OutgoingCall.h"

#include "xmlrpc/XmlRpcClient.h"

namespace engine::services {

bool callPeer(const std::string& host, int port, const char* method, const XmlRpc::XmlRpcValue& params,
              const CallTimeouts& timeouts, XmlRpc::XmlRpcValue* result) {
  if (host.empty() || port <= 0 || port > 65535) return false;
  const std::string url = "xmlrpc://" + host + ":" + std::to_string(port);
  XmlRpc::XmlRpcClient client(url.c_str());
  client.setConnectTimeout(timeouts.connectMs);
  client.setAnswerTimeout(timeouts.answerMs);
  XmlRpc::XmlRpcValue answer;
  // A booting central may answer with a page that is no XML-RPC answer:
  // that reads as a failed call.
  const bool ok = client.execute(method, params, answer) && !client.isFault();
  client.close();
  if (ok && result) *result = std::move(answer);
  return ok;
}

}  // namespace engine::services

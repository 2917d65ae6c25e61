#pragma once
// One XML-RPC call of the engine to a peer: a client for
// "xmlrpc://" + host + ":" + port, bounded waits for the connection and the
// answer, no retry.
#include <string>

#include "xmlrpc/XmlRpcValue.h"

namespace engine::services {

struct CallTimeouts {
  int connectMs = 3000;
  int answerMs = 5000;
};

// True when the call was answered without a fault; the answer lands in
// result when one is given.
bool callPeer(const std::string& host, int port, const char* method, const XmlRpc::XmlRpcValue& params,
              const CallTimeouts& timeouts, XmlRpc::XmlRpcValue* result = nullptr);

}  // namespace engine::services

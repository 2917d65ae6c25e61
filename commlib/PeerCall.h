#pragma once
// One XML-RPC call to a peer with a client of its own, and the ways an
// answer is read. Nothing here throws.
#include <string>

#include "xmlrpc/XmlRpcValue.h"

namespace commlib {

// "xmlrpc://" + host + ":" + port; a null host reads as empty.
std::string peerUrl(const char* host, int port);

struct CallOutcome {
  enum Kind { NoAnswer, Fault, Answer };
  Kind kind = NoAnswer;
  XmlRpc::XmlRpcValue value;  // the answer, or the fault struct
  int refusedLength = 0;      // NoAnswer: the announced length of an answer above the limit
};

// Sends method with params to url and waits for the answer, bounded by the
// client's connect and answer time-outs and by answerLimit bytes of answer
// body (0: the client's default).
CallOutcome callPeer(const std::string& url, const char* method, const XmlRpc::XmlRpcValue& params,
                     int answerLimit = 0);

// As callPeer, with the answer (or the fault struct) read straight into its
// text form (textOf), no values made; outcome.value stays invalid.
CallOutcome callPeerForText(const std::string& url, const char* method, const XmlRpc::XmlRpcValue& params,
                            std::string& text, int answerLimit = 0);

// The text form of a value (the form the hosts receive).
std::string textOf(const XmlRpc::XmlRpcValue& value);

// The first element of an array answer; an answer that is no array stands
// for itself. Null for an empty array.
const XmlRpc::XmlRpcValue* firstElement(const XmlRpc::XmlRpcValue& answer);

// The first element as an int; false when it is missing or of another kind.
bool firstInt(const XmlRpc::XmlRpcValue& answer, int& out);

// A text argument from a host: null reads as empty.
inline std::string argText(const char* text) {
  return text ? std::string(text) : std::string();
}

}  // namespace commlib

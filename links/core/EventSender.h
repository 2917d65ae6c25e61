#pragma once
// Sends one event as one XML-RPC call; each sending thread keeps its
// connection to the target between calls.
#include "links/core/LinkEvent.h"
#include "xmlrpc/XmlRpcValue.h"

namespace links {

// How the call is made: "event" ["10070", address, key, value] or
// "shellyevt" [device, key, type letter, value].
enum class EventStyle { Fhz, Shelly };

// The value of the event by its type letter.
XmlRpc::XmlRpcValue eventValue(const LinkEvent& event);
XmlRpc::XmlRpcValue eventParams(const LinkEvent& event, EventStyle style);
const char* eventMethod(EventStyle style);

// 0 when an answer came, -1 when the call failed (no connection, no answer
// within the client's time-outs), -2 when the answer was a fault. Called
// from the event lanes' threads; each keeps its own connections.
int sendEvent(const LinkEvent& event, EventStyle style);

// "xmlrpc://" in front of a target that has no scheme.
std::string targetUrl(const std::string& target);

}  // namespace links

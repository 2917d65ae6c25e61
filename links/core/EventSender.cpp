/*
 * Builds device events and sends each as one XML-RPC call through a client cached per thread and
 * URL. sendEvent() completes the target's URL, finds or creates the client, and lets the style
 * decide the method name and parameter layout. The outcome comes back as a number, which the event
 * queue counts as sent or failed.
 */
#include "links/core/EventSender.h"

#include <map>
#include <memory>

#include "xmlrpc/XmlRpcClient.h"

namespace links {

// The three makers leave target empty; it has to be filled in before sendEvent() is called.
LinkEvent LinkEvent::integer(std::string address, std::string key, std::int32_t value) {
  LinkEvent e;
  e.address = std::move(address);
  e.key = std::move(key);
  e.type = 'I';
  e.intValue = value;
  return e;
}

LinkEvent LinkEvent::real(std::string address, std::string key, double value) {
  LinkEvent e;
  e.address = std::move(address);
  e.key = std::move(key);
  e.type = 'F';
  e.realValue = value;
  return e;
}

LinkEvent LinkEvent::text(std::string address, std::string key, std::string value) {
  LinkEvent e;
  e.address = std::move(address);
  e.key = std::move(key);
  e.type = 'S';
  e.textValue = std::move(value);
  return e;
}

XmlRpc::XmlRpcValue eventValue(const LinkEvent& event) {
  switch (event.type) {
    case 'I':
      return XmlRpc::XmlRpcValue(static_cast<int>(event.intValue));
    case 'F':
      return XmlRpc::XmlRpcValue(event.realValue);
    case 'S':
      return XmlRpc::XmlRpcValue(event.textValue);
    default:
      return XmlRpc::XmlRpcValue(0);
  }
}

XmlRpc::XmlRpcValue eventParams(const LinkEvent& event, EventStyle style) {
  XmlRpc::XmlRpcValue params;
  params.ensureArray(4);
  if (style == EventStyle::Fhz) {
    params[0] = "10070";
    params[1] = event.address;
    params[2] = event.key;
  } else {
    params[0] = event.address;
    params[1] = event.key;
    params[2] = std::string(1, event.type);
  }
  params[3] = eventValue(event);
  return params;
}

const char* eventMethod(EventStyle style) {
  return style == EventStyle::Fhz ? "event" : "shellyevt";
}

std::string targetUrl(const std::string& target) {
  return target.find("://") == std::string::npos ? "xmlrpc://" + target : target;
}

int sendEvent(const LinkEvent& event, EventStyle style) {
  // Each sending thread keeps its connection to each target between events
  // (the client sends once more on a new one when the kept one has ended);
  // a failed call starts afresh.
  constexpr std::size_t kKeptTargets = 8;
  // One map per thread means that no client is shared between lanes, so no lock is needed.
  thread_local std::map<std::string, std::unique_ptr<XmlRpc::XmlRpcClient>> kept;
  const std::string url = targetUrl(event.target);
  auto it = kept.find(url);
  if (it == kept.end()) {
    // A ninth target drops all eight kept clients at once, which bounds the map without tracking
    // their age.
    if (kept.size() >= kKeptTargets) kept.clear();
    it = kept.emplace(url, std::make_unique<XmlRpc::XmlRpcClient>(url.c_str())).first;
  }
  XmlRpc::XmlRpcClient& client = *it->second;
  XmlRpc::XmlRpcValue result;
  if (!client.execute(eventMethod(style), eventParams(event, style), result)) {
    // This destroys the client that the reference above names, so nothing may use it afterwards.
    kept.erase(it);
    return -1;
  }
  // A fault is still an answer, so the client stays in the map.
  return client.isFault() ? -2 : 0;
}

}  // namespace links

// "event", "shellyevt", "enoevent" and the device-list callbacks of the
// central. The event methods take calls only from loopback and the hosts
// that the program file names; they translate and queue, the execution
// thread binds the events to objects.
#include "engine/services/DeviceIntake.h"
#include "engine/services/EngineMethods.h"
#include "xmlrpc/XmlRpcException.h"
#include "xmlrpc/XmlRpcServer.h"

namespace engine::services {

namespace {

constexpr char kMsgRefused[] = "XS1 - Ger\xE4temeldung von nicht zugelassenem Absender abgewiesen: ";

// Refuses the call (a fault, and a log line now and then) unless its
// sender may report device events.
void checkSender(ServiceContext& ctx, XmlRpc::XmlRpcServer* server, const char* method) {
  const std::uint32_t caller = server ? server->callerAddress() : 0;
  if (ctx.links.senders.accepts(caller)) return;
  const std::string from = ipv4Text(caller);
  if (ctx.links.senders.reportRefusal(caller, ctx.state.clock.nowMs()))
    ctx.state.log.writeLog(1, kMsgRefused, from + " (" + method + ")", true);
  throw XmlRpc::XmlRpcException(std::string(method) + ": sender not accepted", -1);
}

}  // namespace

void xmlEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  const std::string id = textParam(params, 0);
  const std::string address = textParam(params, 1);
  const std::string key = textParam(params, 2);
  checkSender(ctx_, server_, "event");
  ctx_.links.registration.noteEvent(id);
  takeDeviceEvent(ctx_.state, ctx_.links.fs20, id, address, key, params[3]);
}

void xmlShellyEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  const std::string device = textParam(params, 0);
  const std::string key = textParam(params, 1);
  textParam(params, 2);
  checkSender(ctx_, server_, "shellyevt");
  takeShellyEvent(ctx_.state, device, key, params[3]);
}

void xmlEnoEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  const std::string id = textParam(params, 0);
  const std::string address = textParam(params, 1);
  const std::string kind = textParam(params, 2);
  const int fourth = intParam(params, 3);
  intParam(params, 5);
  const int fifth = intParam(params, 4);
  checkSender(ctx_, server_, "enoevent");
  takeEnOceanEvent(ctx_.state, id, address, kind, fourth, fifth);
}

// The engine knows no devices of the central: one element without value.
void xmllistDevices::execute(XmlRpcValue&, XmlRpcValue& result) {
  result.invalidate();
  result.ensureArray(1);
}

void xmlDeviceListNotice::execute(XmlRpcValue&, XmlRpcValue&) {}

}  // namespace engine::services

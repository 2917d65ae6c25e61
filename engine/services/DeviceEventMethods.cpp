// "event", "shellyevt", "enoevent" and the device-list callbacks of the
// central. Device events are not bound to objects by this engine yet: the
// methods check their parameters as the senders rely on, and answer as for
// an event that could not be queued.
#include "engine/services/EngineMethods.h"

namespace engine::services {

void xmlEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  textParam(params, 0);
  textParam(params, 1);
  textParam(params, 2);
}

void xmlShellyEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  textParam(params, 0);
  textParam(params, 1);
  textParam(params, 2);
}

void xmlEnoEvent::execute(XmlRpcValue& params, XmlRpcValue&) {
  textParam(params, 0);
  textParam(params, 1);
  textParam(params, 2);
  intParam(params, 3);
  intParam(params, 5);
}

// The engine knows no devices of the central: one element without value.
void xmllistDevices::execute(XmlRpcValue&, XmlRpcValue& result) {
  result.invalidate();
  result.ensureArray(1);
}

void xmlDeviceListNotice::execute(XmlRpcValue&, XmlRpcValue&) {}

}  // namespace engine::services

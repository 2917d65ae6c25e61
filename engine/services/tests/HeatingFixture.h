#pragma once
// Thermostats, meters and actuators built by hand on the services house,
// and device events sent through the engine's "event" method.
#include <string>

#include "engine/services/tests/ServicesFixture.h"
#include "xmlrpc/XmlRpcServer.h"

namespace engine::services::testing {

struct ThermostatVars {
  std::int32_t object = -1;
  std::int32_t p0 = -1, p1 = -1, p2 = -1, p5 = -1, p6 = -1, p7 = -1, p8 = -1;
};

class HeatingHouse : public ServicesHouse {
 public:
  using ServicesHouse::ServicesHouse;
  // An object with the change-time variable that device objects have.
  std::int32_t addTimedObject(const std::string& name, ValueRecord value) {
    const std::int32_t o = addObject(name, std::move(value));
    const std::int32_t ct = addVariable(name + ".CT", ValueRecord::dateTime(0), o);
    obj(o).changeTimeVar = &var(ct);
    return o;
  }
  // A HomeMatic thermostat with every linked variable of its room record.
  ThermostatVars addThermostat(const std::string& name, std::int32_t devCode, const std::string& address,
                               const std::string& setPointKey, double setPoint = 20.0) {
    ThermostatVars t;
    t.object = addTimedObject(name, ValueRecord::realValue(setPoint));
    obj(t.object).devCode = devCode;
    obj(t.object).hdwTyp = 3;
    auto v = [&](const char* part, ValueRecord value) {
      return addVariable(name + "." + part, value, t.object);
    };
    t.p0 = v("IST", ValueRecord::realValue(0.0));
    t.p1 = v("FEUCHTE", ValueRecord::integer(0));
    t.p2 = v("SOLL", ValueRecord::realValue(0.0));
    t.p5 = v("VENTIL", ValueRecord::integer(0));
    t.p6 = v("MODUS", ValueRecord::integer(0));
    t.p7 = v("BATTERIE", ValueRecord::realValue(0.0));
    t.p8 = v("STATUS", ValueRecord::integer(0));
    DeviceRecord& d = addDevice(t.object, address, setPointKey, 6000);
    RoomClimateRecord r;
    r.p0 = t.p0;
    r.p1 = t.p1;
    r.p2 = t.p2;
    r.p5 = t.p5;
    r.p6 = t.p6;
    r.p7 = t.p7;
    r.p8 = t.p8;
    d.extension = r;
    return t;
  }
  RoomClimateRecord& roomOf(std::int32_t object) {
    return std::get<RoomClimateRecord>(obj(object).device->extension);
  }
  // The heating actuator (and cooling actuator) of a room thermostat.
  void assignActuators(std::int32_t thermostat, std::int32_t heater, std::int32_t cooler = -1,
                       std::int32_t profile = 0) {
    EhRecord eh;
    eh.e0 = heater;
    eh.e1 = cooler;
    eh.e2 = profile;
    obj(thermostat).device->ehRecord = eh;
    obj(thermostat).ehPresent = 1;
  }

  // One "event" call from loopback, then one pass of the execution thread.
  void event(const std::string& id, const std::string& address, const std::string& key,
             XmlRpc::XmlRpcValue value) {
    send("event", params(id, address, key, value));
  }
  // A client's value for the object, applied by one pass.
  void client(std::uint8_t kind, std::int32_t object, const std::string& key, ValueRecord value) {
    EventRecord e;
    e.sourceKind = kind;
    e.objectOrStatus = object;
    e.valueKey = key;
    e.value = std::move(value);
    ASSERT_TRUE(queueClientEvent(state, std::move(e)));
    processEventQueue(interp());
  }
  void send(const std::string& method, XmlRpc::XmlRpcValue p) {
    {
      XmlRpc::XmlRpcServer::CallerScope scope(services.server(), 0x7F000001);
      call(method, std::move(p));
    }
    processEventQueue(interp());
  }
};

}  // namespace engine::services::testing

#pragma once
// Device and client events of heating thermostats: measured values into the
// thermostat's linked variables, set points with their echo and cap, and
// the room control they drive.
#include "engine/core/EventRecord.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// HomeMatic 10010 to 10017, FHT 10020 and EnOcean 10060/10065 objects.
bool isHeatingCode(std::int32_t devCode);

// The family step of a thermostat's device event; true when the event is
// fully handled (a measured value, a mode or an echoed set point).
bool thermostatFamilyStep(interp::Interpreter& it, EventRecord& e, DeviceRecord& d, ObjectRecord& o);
// The set point's final store: the cap of "CCMAXT=", the object's value
// and the room control or thermostat forwarding that follows.
void thermostatFinalStore(interp::Interpreter& it, EventRecord& e, DeviceRecord& d, ObjectRecord& o);

// A client's set point for a thermostat; false when o is no thermostat
// that takes client events this way.
bool applyThermostatClientEvent(interp::Interpreter& it, EventRecord& e, ObjectRecord& o);

}  // namespace engine::services

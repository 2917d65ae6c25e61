#pragma once
// Device events of meters and counters: HomeMatic energy meters, the
// meters behind the FHZ with their consumption and rate, and rain gauges.
#include "engine/core/EventRecord.h"
#include "engine/core/interp/Interpreter.h"

namespace engine::services {

// A HomeMatic energy meter's event, whatever its key.
void energyMeterEvent(interp::Interpreter& it, const EventRecord& e, ObjectRecord& o);
// A meter behind the FHZ (device code 71, or 75 with a device).
void fhzMeterEvent(interp::Interpreter& it, const EventRecord& e, DeviceRecord& d, ObjectRecord& o);
// A rain gauge's count: a lower count is a wrap only when it is reported
// three times in a row; the object adds what fell since the last count.
void rainGaugeEvent(interp::Interpreter& it, const EventRecord& e, DeviceRecord& d, ObjectRecord& o);

}  // namespace engine::services

/*
 * Turns meter and rain gauge readings into values of the object's linked variables. The handlers
 * write through store, so a variable that is not linked is skipped. The energy handler keeps
 * nothing of its own between events, while the rain handler keeps its base count in the device's
 * extension record, so its events must be handled in the order they arrive.
 */
#include "engine/services/MeterEvents.h"

#include <variant>

#include "engine/core/interp/RoomClimate.h"
#include "engine/core/interp/ValueChange.h"

namespace engine::services {

namespace {

using interp::realOf;

constexpr double kRainCounterTop = 4095.0;
constexpr std::int32_t kLowerReadingsForWrap = 3;
constexpr std::size_t kUnitForThousands = 3;

void store(interp::Interpreter& it, VariableRecord* v, const ValueRecord& value) {
  if (v) interp::setObjectValue(it, *v, value, interp::kSourceDevice, false, interp::kSourceDevice);
}

VariableRecord* firstStatusVariable(interp::Interpreter& it, const ObjectRecord& o) {
  if (o.statusVarCount < 1 || o.statusVars.empty()) return nullptr;
  return it.tables.variable(o.statusVars.front());
}

}  // namespace

// The unit's length picks the scale: with kWh, three characters, a reading of 12345 is stored as
// 12.345, with Wh unchanged. The gas counter is not scaled, and an unknown key stores nothing.
void energyMeterEvent(interp::Interpreter& it, const EventRecord& e, ObjectRecord& o) {
  const std::string& key = e.valueKey;
  if (key == "ENERGY_COUNTER" || key == "IEC_ENERGY_COUNTER") {
    double v = realOf(e.value);
    if (o.unit && o.unit->size() >= kUnitForThousands) v /= 1000.0;
    store(it, o.valueVar, ValueRecord::realValue(v));
  } else if (key == "GAS_ENERGY_COUNTER") {
    store(it, o.valueVar, ValueRecord::realValue(realOf(e.value)));
  } else if (key == "POWER" || key == "GAS_POWER") {
    store(it, firstStatusVariable(it, o), ValueRecord::realValue(realOf(e.value)));
  }
}

void fhzMeterEvent(interp::Interpreter& it, const EventRecord& e, DeviceRecord& d, ObjectRecord& o) {
  const auto* m = std::get_if<MeterPeriodRecordB>(&d.extension);
  if (!m) return;
  auto w = [&](std::size_t i) { return it.tables.variable(m->w[i]); };
  double value = realOf(e.value);
  // An allValue of 0 would divide by zero, so the reading then stays unscaled. TIMETOT, PULSETOT
  // and CCONST store e.value itself and are not touched by this.
  if ((d.devId == 2755 || d.devId == 2765 || d.devId == 2766) && o.allValue != 0.0) value /= o.allValue;
  const std::string& key = e.valueKey;
  if (key == "ENKWH" || key == "ENGAS") {
    const double last = w(6) ? realOf(w(6)->value) : 0.0;
    // Example: 100.0 at second 3600 and 100.5 at second 5400 give 0.5 / 1800 * 3600 = 1.0 per
    // hour.
    const double since =
        static_cast<double>(it.state.clock.localSecondsOfDay()) - (w(7) ? realOf(w(7)->value) : 0.0);
    // No time since the last reading (or across midnight) or a counter that
    // went back gives no rate: the old one stays.
    if (since > 0.0 && value >= last)
      store(it, w(1), ValueRecord::realValue((value - last) / since * 3600.0));
    // With a start of 90, a reading of 100.5 stores 10.5 and a reading of 3 stores 3.
    const double start = w(5) ? realOf(w(5)->value) : 0.0;
    // A counter that restarted below the period's start counts from zero.
    store(it, w(0), ValueRecord::realValue(value >= start ? value - start : value));
    store(it, o.valueVar, ValueRecord::realValue(value));
  } else if (key == "TIMETOT") {
    store(it, w(4), e.value);
  } else if (key == "PULSETOT") {
    store(it, w(8), e.value);
  } else if (key == "CCONST") {
    store(it, w(9), e.value);
  } else if (key == "ENKWHAV" || key == "ENGASAV") {
    store(it, w(10), ValueRecord::realValue(value * 10.0));
  } else if (key == "ENKWHMAX" || key == "ENGASMAX") {
    store(it, w(11), ValueRecord::realValue(value * 10.0));
  }
}

void rainGaugeEvent(interp::Interpreter& it, const EventRecord& e, DeviceRecord& d, ObjectRecord& o) {
  auto* r = std::get_if<RainGaugeRecord>(&d.extension);
  if (!r || !o.valueVar) return;
  const double c = realOf(e.value);
  if (r->lastCount < 0.0) {
    // The first count after the start only sets the base.
    r->lastCount = c;
    return;
  }
  // Held in rounded thousandths: an allValue of 0.295 gives 295. It is worked out only while it is
  // 0, so later changes of allValue do not reach it once set.
  if (r->amountPerCount == 0) r->amountPerCount = static_cast<std::int32_t>(o.allValue * 1000.0 + 0.5);
  double delta = 0.0;
  // The first two lower readings leave lastCount alone: from 100, the readings 40 and 105 add 5
  // counts, and 105 also resets the tally.
  if (c < r->lastCount) {
    if (++r->lowerReadings >= kLowerReadingsForWrap) {
      delta = kRainCounterTop - r->lastCount + c;
      r->lowerReadings = 0;
    }
  } else {
    delta = c - r->lastCount;
    r->lowerReadings = 0;
  }
  if (delta <= 0.0) {
    // A wrapped count that still lies above the last one counts nothing.
    if (r->lowerReadings == 0) r->lastCount = c;
    return;
  }
  r->lastCount = c;
  // At 295 per count, 4 counts add 295 * 4 / 1000 = 1.18.
  const double added = static_cast<double>(r->amountPerCount) * delta / 1000.0;
  store(it, o.valueVar, ValueRecord::realValue(added + realOf(o.valueVar->value)));
}

}  // namespace engine::services

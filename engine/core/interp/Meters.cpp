#include "engine/core/interp/Meters.h"

#include <variant>

#include "engine/core/interp/DeviceEvents.h"
#include "engine/core/interp/PeriodicWork.h"
#include "engine/core/interp/ValueChange.h"

namespace engine::interp {

namespace {

double realOf(const VariableRecord& v) {
  switch (v.value.type) {
    case ValueType::Real:
      return v.value.real;
    case ValueType::Text:
      return 0.0;
    default:
      return static_cast<double>(v.value.number);
  }
}

bool counterOf(const ObjectRecord& o, double& counter) {
  if (!o.valueVar) return false;
  counter = realOf(*o.valueVar);
  return true;
}

template <class Record>
Record* extensionOf(ObjectRecord& o) {
  return o.device ? std::get_if<Record>(&o.device->extension) : nullptr;
}

void storeReal(Interpreter& it, VariableRecord* v, double value) {
  if (v) setObjectValueEx(it, *v, ValueRecord::realValue(value), kSourceDevice, false);
}

void storeCopy(Interpreter& it, VariableRecord* to, const VariableRecord* from) {
  if (to && from) setObjectValueEx(it, *to, from->value, kSourceDevice, false);
}

double readingOf(const VariableRecord* v) {
  return v ? realOf(*v) : 0.0;
}

// The variables of the two period meters by their role.
struct PeriodLinks {
  VariableRecord* runningDay = nullptr;
  VariableRecord* running = nullptr;  // what the midnight step clears
  VariableRecord* lastDay = nullptr;
  VariableRecord* lastHour = nullptr;
  VariableRecord* dayStart = nullptr;
  VariableRecord* hourStart = nullptr;
  VariableRecord* hourTime = nullptr;
};

// The hour and midnight steps shared by both period meters; copyHour marks
// meter B, whose running variable takes the last hour's value.
void closePeriods(Interpreter& it, ObjectRecord& o, const PeriodLinks& m, bool copyHour) {
  double counter = 0.0;
  if (!counterOf(o, counter)) return;
  const std::uint32_t flags = it.state.clock.timerFlags.load();
  if (flags & kFlagHour) {
    storeReal(it, m.lastHour, counter - readingOf(m.hourStart));
    storeReal(it, m.hourStart, counter);
    if (m.hourTime)
      setObjectValueEx(it, *m.hourTime,
                       ValueRecord::integer(static_cast<std::int32_t>(it.state.clock.localSecondsOfDay())),
                       kSourceDevice, false);
    if (copyHour)
      storeCopy(it, m.running, m.lastHour);
    else
      storeReal(it, m.runningDay, counter - readingOf(m.dayStart));
  }
  if (flags & kFlagMidnight) {
    storeReal(it, m.lastDay, counter - readingOf(m.dayStart));
    storeReal(it, m.dayStart, counter);
    storeReal(it, m.running, 0.0);
  }
}

}  // namespace

void updateMeterCounter(Interpreter& it, ObjectRecord& o) {
  MeterCounterRecord* m = extensionOf<MeterCounterRecord>(o);
  double counter = 0.0;
  if (!m || !counterOf(o, counter)) return;
  VariableRecord* today = it.tables.variable(m->varA);
  VariableRecord* thisHour = it.tables.variable(m->varB);
  VariableRecord* yesterday = it.tables.variable(m->varC);
  VariableRecord* lastHour = it.tables.variable(m->varD);
  const bool wraps = o.device->sysId == kSystemHomeMatic;
  const auto since = [&](double start) {
    return wraps && counter < start ? counter + (kHomeMaticCounterWrap - start) : counter - start;
  };
  const std::uint32_t flags = it.state.clock.timerFlags.load();
  // A closing hour or day first takes the reading at its end, so that what
  // came after the last turn is not lost.
  if ((flags & kFlagHour) || m->startA == -1.0) {
    if (m->startA != -1.0) storeReal(it, thisHour, since(m->startA));
    m->startA = counter;
    storeCopy(it, lastHour, thisHour);
  }
  storeReal(it, thisHour, since(m->startA));
  if ((flags & kFlagMidnight) || m->startB == -1.0) {
    if (m->startB != -1.0) storeReal(it, today, since(m->startB));
    m->startB = counter;
    storeCopy(it, yesterday, today);
  }
  storeReal(it, today, since(m->startB));
}

// Record A: V0 power, V1 today, V2 last day, V3 last hour, V4 reading at
// the day start, V5 reading at the hour start, V6 time of the last hour.
void updateMeterPeriodA(Interpreter& it, ObjectRecord& o) {
  const MeterPeriodRecordA* r = extensionOf<MeterPeriodRecordA>(o);
  if (!r) return;
  const auto var = [&](std::size_t i) { return it.tables.variable(r->v[i]); };
  PeriodLinks m;
  m.runningDay = m.running = var(1);
  m.lastDay = var(2);
  m.lastHour = var(3);
  m.dayStart = var(4);
  m.hourStart = var(5);
  m.hourTime = var(6);
  closePeriods(it, o, m, false);
}

// Record B: W0 today, W1 this hour, W2 last day, W3 last hour, W5 reading
// at the day start, W6 reading at the hour start, W7 time of the last hour.
void updateMeterPeriodB(Interpreter& it, ObjectRecord& o) {
  const MeterPeriodRecordB* r = extensionOf<MeterPeriodRecordB>(o);
  if (!r) return;
  const auto var = [&](std::size_t i) { return it.tables.variable(r->w[i]); };
  PeriodLinks m;
  m.running = var(1);
  m.lastDay = var(2);
  m.lastHour = var(3);
  m.dayStart = var(5);
  m.hourStart = var(6);
  m.hourTime = var(7);
  closePeriods(it, o, m, true);
}

void runMeterSchedule(Interpreter& it, std::uint32_t flags) {
  for (const MeterScheduleEntry& entry : it.tables.meterSchedule) {
    const auto bits = static_cast<std::uint32_t>(entry.timerBits);
    if (!entry.object || (flags & bits) != bits) continue;
    switch (entry.kind) {
      case kMeterCounter:
        updateMeterCounter(it, *entry.object);
        break;
      case kMeterPeriodB:
        updateMeterPeriodB(it, *entry.object);
        break;
      case kMeterPeriodA:
        updateMeterPeriodA(it, *entry.object);
        break;
      default:
        break;
    }
  }
}

}  // namespace engine::interp

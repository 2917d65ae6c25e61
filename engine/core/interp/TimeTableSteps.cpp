/*
 * Acts on the time tables once per tick: it switches objects, queues macros and simulates
 * presence. runTimeTables first takes in reloaded tables, then runs the three steps with the same
 * tick, weekday and sun times. Object switching goes through switchObject, which stores the value
 * and sets the timer that restores the old one. applyLastSwitchingTime uses the same path to catch
 * up on an entry that fell due earlier, and setTimeTableValue offers that as a statement.
 */
#include "engine/core/interp/TimeTableSteps.h"

#include "engine/core/interp/Evaluator.h"
#include "engine/core/interp/RoomClimate.h"
#include "engine/core/interp/RunResults.h"
#include "engine/core/interp/SunTimes.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/core/timetables/DueTimes.h"
#include "engine/core/timetables/ProgramTimeTables.h"
#include "engine/core/timetables/TimeTableFiles.h"

namespace engine::interp {

namespace tt = timetables;
// The sun callbacks pass the time tables' kind straight to sunTimeOfDay, so both sets of constants
// must agree.
static_assert(tt::kSunriseKind == kSunrise && tt::kSunsetKind == kSunset);

namespace {

std::int64_t downToFive(std::int64_t t) {
  // The second modulo makes the remainder positive for negative times too, so rounding is always
  // downward: 103 becomes 100 and -3 becomes -5.
  return t - ((t % 5) + 5) % 5;
}

bool isZero(const ValueRecord& v) {
  return v.type == ValueType::Real ? v.real == 0.0 : v.number == 0;
}
bool isOne(const ValueRecord& v) {
  return v.type == ValueType::Real ? v.real == 1.0 : v.number == 1;
}

// The value, then the switch-off timer that returns the old one. The timer
// is set after the store, which clears a running timer when the value
// changes.
void switchObject(Interpreter& it, ObjectRecord& o, const ValueRecord& value,
                  std::optional<std::int64_t> offAt, bool presence) {
  ObjectRuntime* rt = it.runtimeOf(&o);
  if (!o.valueVar || !rt) return;
  // Copied before the store overwrites it; this is the value the timer brings back.
  const ValueRecord old = o.valueVar->value;
  // Without a duration a timer still running from an earlier entry is dropped, so it cannot undo
  // the new value.
  if (!offAt) o.switchState = 0;
  setObjectValue(it, *o.valueVar, value, kSourceProgram, false, kOriginPeriodic);
  if (!offAt) return;
  rt->switchRecord = old;
  rt->switchOffTime = *offAt;
  o.switchState = 1;
  if (presence) o.presenceSimulated = 1;
}

void runSwitchingTimes(Interpreter& it, std::int64_t tick, int weekdayBit, tt::DaySunTimes& sun) {
  const std::int64_t now = it.localNow();
  for (auto& slot : it.tables.objects) {
    ObjectRecord* o = slot.get();
    if (!o || o->timeTable.empty()) continue;
    // typeValue serves here as the index of the variable that enables the table; a missing
    // variable or a zero value skips the object.
    const VariableRecord* enabled = it.tables.variable(o->typeValue);
    if (!enabled || isZero(enabled->value)) continue;
    for (std::size_t i = 0; i < o->timeTable.size(); ++i) {
      const TimeTableEntry e = o->timeTable[i];
      if (!tt::onDay(e.mask, weekdayBit) || !tt::dueAtTick(e.time, tick, sun)) continue;
      if (o->kind == 'M') {
        queueMacro(it, o->index, 1);
        continue;
      }
      std::optional<std::int64_t> offAt;
      // With now at 1003 and a duration of 60 the timer ends at 1060, on the 5-second grid.
      if (e.duration > 0) offAt = downToFive(now + e.duration);
      switchObject(it, *o, e.value, offAt, false);
      followRoomSetPoint(it, *o, kOriginSetPointFollow);
    }
  }
}

void runMacroTimes(Interpreter& it, std::int64_t tick, int weekdayBit, tt::DaySunTimes& sun) {
  for (const MacroTimeEntry& m : it.tables.macroTimeTable)
    if (tt::onDay(m.mask, weekdayBit) && tt::dueAtTick(m.time, tick, sun)) queueMacro(it, m.macro, 1);
}

void runPresenceSimulation(Interpreter& it, std::int64_t tick, int weekdayBit, tt::DaySunTimes& sun) {
  const ObjectRecord* on = it.tables.object(it.state.special.psSwitch.load());
  // The simulation runs only while the switch object's value is exactly 1; other nonzero values
  // leave it off.
  if (!on || !on->valueVar || !isOne(on->valueVar->value)) return;
  const auto random = [&it](std::int64_t low, std::int64_t high) { return it.randomInRange(low, high); };
  const std::int64_t now = it.localNow();
  for (PsiEntry& e : it.tables.psiTable) {
    // stepPresence gets the entry itself, not a copy, and is called only on days the mask allows.
    if (!tt::onDay(e.mask, weekdayBit) || !tt::stepPresence(e, tick, sun, random)) continue;
    ObjectRecord* o = it.tables.object(e.object);
    if (!o) continue;
    std::optional<std::int64_t> offAt;
    // The extra 5 keeps the end later than the unrounded sum, even for a random draw of 0: 600 +
    // 1003 + 9 is 1612, rounded to 1610, and gives 1615.
    if (e.duration > 0 || e.randomPart > 0)
      offAt = downToFive(e.duration + now + it.randomInRange(0, e.randomPart)) + 5;
    switchObject(it, *o, e.value, offAt, true);
  }
}

}  // namespace

void runTimeTables(Interpreter& it) {
  // Reading and clearing the marks in one step keeps a mark that is set during the reload for the
  // next call.
  if (const std::uint32_t bits = it.state.timeTableReload.exchange(0)) {
    tt::reloadTimeTables(it.tables, it.state.programFolder, bits);
    tt::publishTimeTableCounts(it.state, it.tables);
  }
  EngineClock& clock = it.state.clock;
  const std::int64_t tick = clock.tick().tickTime;
  const int weekdayBit = clock.todayWeekdayBit();
  const std::int64_t dayStart = clock.localDayStart();
  tt::DaySunTimes sun([&](int kind) { return sunTimeOfDay(it, kind, dayStart); });
  runSwitchingTimes(it, tick, weekdayBit, sun);
  runMacroTimes(it, tick, weekdayBit, sun);
  runPresenceSimulation(it, tick, weekdayBit, sun);
}

bool applyLastSwitchingTime(Interpreter& it, ObjectRecord& o) {
  const tt::LastDue last =
      tt::lastDueSwitchingTime(o.timeTable, it.localNow(), it.state.clock.localDayStart(),
                               [&](int kind, std::int64_t day) { return sunTimeOfDay(it, kind, day); });
  if (last.entry < 0) return false;
  const TimeTableEntry e = o.timeTable[static_cast<std::size_t>(last.entry)];
  std::optional<std::int64_t> offAt;
  // Counted from the due time, not from now: an entry due at 08:00 for two hours and applied at
  // 09:00 still ends at 10:00.
  if (e.duration >= 1) offAt = downToFive(last.due + e.duration);
  switchObject(it, o, e.value, offAt, false);
  followRoomSetPoint(it, o, kOriginSetPointFollow);
  return true;
}

int setTimeTableValue(Interpreter& it) {
  ObjectRecord* o = it.tables.object(readObjectIndex(it));
  if (!o) return kResultSetTimeTableNoObject;
  // Whether an entry fell due is not passed on; the macro goes on either way.
  applyLastSwitchingTime(it, *o);
  return kResultGoOn;
}

}  // namespace engine::interp

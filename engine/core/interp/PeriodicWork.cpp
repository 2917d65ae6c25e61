/*
 * Does the engine's recurring work in turns of about 50 ms. Each turn measures the time passed,
 * turns it into timer flags, queues the objects whose timer, hold or wait is due, and runs the
 * queued macros at the end. The flags must be set before the timed objects are checked, because
 * those and the slower services are selected by them. Queue and clock live in the shared engine
 * state, where event macros use the same run list.
 */
#include "engine/core/interp/PeriodicWork.h"

#include "engine/core/PlatformPieces.h"
#include "engine/core/interp/MailService.h"
#include "engine/core/interp/Meters.h"
#include "engine/core/interp/RoomClimate.h"
#include "engine/core/interp/RunLoop.h"
#include "engine/core/interp/TimeTableSteps.h"
#include "engine/core/interp/ValueChange.h"
#include "format/DeviceCodes.h"

namespace devcode = format::devcode;

namespace engine::interp {

namespace {

constexpr std::int64_t kTurnMs = 50;

// Goes through the objects in table order and runs those whose name begins with the prefix
// directly, without the run list.
void runNamed(Interpreter& it, std::string_view prefix) {
  for (auto& slot : it.tables.objects) {
    ObjectRecord* o = slot.get();
    if (o && o->name && o->name->compare(0, prefix.size(), prefix) == 0) runObject(it, *o);
  }
}

void endSwitchOffTimer(Interpreter& it, ObjectRecord& o, ObjectRuntime& rt, std::int64_t now) {
  // Nothing happens before the stored time. After it the state is cleared first, so the value is
  // restored once and not again in the next turn.
  if (!o.switchState || now < rt.switchOffTime) return;
  o.switchState = 0;
  o.presenceSimulated = 0;
  if (!o.valueVar || !rt.switchRecord) return;
  // Decides the source of the write: kSourceProgram for these kinds of object, kSourceSilent for
  // the others.
  const bool commanded =
      o.hdwTyp == 1 || devcode::isCommanded(o.devCode) || (o.valCode > 9 && !(o.bitInfos & 1));
  setObjectValueEx(it, *o.valueVar, *rt.switchRecord, commanded ? kSourceProgram : kSourceSilent, false);
}

}  // namespace

void updateTimerFlags(Interpreter& it, std::int64_t s) {
  std::uint8_t& subSecond = it.subSecondTurns;
  TickState& tick = it.state.clock.tick();
  std::uint32_t flags = 1;
  // Within a second the flags follow the count of turns: the fourth turn gives 1, 2 and 4,
  // together 7, and the tenth gives 15. The count starts again with each new second.
  if (tick.msInSecond > 0) {
    ++subSecond;
    if (subSecond % 2 == 0) flags |= 2;
    if (subSecond % 4 == 0) flags |= 4;
    if (subSecond % 10 == 0) flags |= 4 | 8;
  } else {
    subSecond = 0;
    flags = 0x1f;
    static constexpr std::pair<std::uint32_t, std::int64_t> chain[] = {
        {0x20, 5},    {0x40, 10},   {0x80, 30},    {0x100, 60},
        {0x200, 300}, {0x400, 600}, {0x800, 1800}, {0x1000, 3600}};
    for (const auto& [bit, period] : chain) {
      // Each period is a multiple of the one before, so the first that does not divide ends the
      // search. At second 600 the bits up to 0x400 are set and 1800 stops it, which gives 0x7ff.
      if (s % period != 0) break;
      flags |= bit;
    }
    if (flags & kFlagHour) {
      it.state.clock.renewAtSwitchHour();
      const std::string dates =
          selectPublicHolidays(it.state.config.publicHolidays, it.state.clock.buildHolidayCalendar());
      it.state.clock.takeToday(dates, it.state.config.freeDays);
    }
    if (s == 0) flags |= kFlagMidnight;
  }
  it.state.clock.timerFlags.store(flags);
}

void runQueuedMacros(Interpreter& it) {
  const std::vector<std::int32_t> due = it.state.runList.takeAll();
  // The marks are cleared for the whole batch before the first macro runs, to match the list that
  // takeAll has just emptied. A macro queued during the batch then waits for the next one.
  for (std::int32_t index : due)
    if (ObjectRecord* o = it.tables.object(index)) o->inRunList = 0;
  for (std::int32_t index : due)
    if (ObjectRecord* o = it.tables.object(index)) runObject(it, *o);
}

void runEventMacros(Interpreter& it, bool heldMacrosBefore) {
  if (heldMacrosBefore || it.state.runList.empty()) return;
  std::vector<std::int32_t> due = it.state.runList.takeAll();
  for (std::int32_t index : due) {
    const ObjectRecord* o = it.tables.object(index);
    // One suspended macro among those due puts the whole batch back. The inRunList marks stay set,
    // as the objects are still queued.
    if (o && o->waiting) {
      it.state.runList.pushWhileRoom(std::move(due));
      return;
    }
  }
  for (std::int32_t index : due)
    if (ObjectRecord* o = it.tables.object(index)) o->inRunList = 0;
  for (std::int32_t index : due)
    if (ObjectRecord* o = it.tables.object(index)) runObject(it, *o);
}

void runPeriodicStep(Interpreter& it) {
  EngineClock& clock = it.state.clock;
  TickState& tick = clock.tick();
  const std::int64_t e = clock.elapsedMs(tick.lastTurnMs);
  // The unsigned comparison turns a negative time, after a clock set back, into a huge number, so
  // there is no sleep. With 20 ms passed, the sleep is 30 ms.
  if (static_cast<std::uint64_t>(e) < static_cast<std::uint64_t>(kTurnMs) && it.sleepMs)
    it.sleepMs(kTurnMs - e);
  // Measured again, because the sleep has added to the time since the last turn.
  tick.msInSecond += clock.elapsedMs(tick.lastTurnMs);

  const std::int64_t now = it.localNow();
  const std::int64_t s = clock.localSecondsOfDay();
  if (s != tick.lastSecond) {
    clock.advanceTimerTick();
    // Zero is what tells updateTimerFlags that a new second has begun.
    tick.msInSecond = 0;
  }
  tick.lastSecond = s;
  updateTimerFlags(it, s);
  tick.lastTurnMs = clock.nowMs();
  const std::uint32_t flags = clock.timerFlags.load();

  for (const TimedObjectEntry& entry : it.tables.timedObjects) {
    ObjectRecord* o = entry.object;
    // The bits of a mask must be set together: 0x60 is due when both the 5 and the 10 second flag
    // are up.
    const auto mask = static_cast<std::uint32_t>(entry.timerMask);
    if (o && o->active && (flags & mask) == mask) queueMacro(it, o->index, 1);
  }

  if (flags & kFlag5s) {
    runTimeTables(it);
    // Can sit inside the 5 second branch because the 60 second flag is never set without the 5
    // second one.
    if (flags & kFlag60s) endManualModes(it);
    runMeterSchedule(it, flags);
    if (flags & kFlag60s) it.state.apps.expire(now);
    if (it.mail && !it.state.mailQueue.empty()) it.mail->startMailThread();
  }

  for (auto& slot : it.tables.objects) {
    ObjectRecord* o = slot.get();
    ObjectRuntime* rt = it.runtimeOf(o);
    if (!o || !rt) continue;
    endSwitchOffTimer(it, *o, *rt, now);
    if (rt->triggerHold) {
      if (rt->holdWord == 0) {
        queueMacro(it, o->index, 0);
      } else if (now >= rt->holdUntil) {
        // When the hold time is over, bit 0 is taken out and the macro is queued if nothing else
        // holds it: 1 becomes 0 and is queued, 3 becomes 2 and goes on waiting.
        rt->holdWord &= ~1;
        if (rt->holdWord == 0) {
          queueMacro(it, o->index, 0);
          rt->holdUntil = 0;
        }
      }
    }
    // A suspended macro goes on in the next turn, or once its wake time has come.
    if (o->waiting) {
      if (o->waitState == 0) {
        queueMacro(it, o->index, 1);
      } else if ((o->waitState & kWaitForTime) && now >= rt->wakeTime) {
        o->waitState &= ~kWaitForTime;
        queueMacro(it, o->index, 1);
      }
    }
  }
  // Comes last, so macros queued by the steps above run in this same turn.
  runQueuedMacros(it);
}

void runInitObjects(Interpreter& it) {
  runNamed(it, "INIT_");
}
void runEndObjects(Interpreter& it) {
  runNamed(it, "END_");
}

}  // namespace engine::interp

// Reads the program file and hands its values to the
// engine state.
#include <cmath>

#include "engine/core/program/ProgramReader.h"
#include "engine/core/timetables/ProgramTimeTables.h"
#include "engine/taskrunner/Engine.h"

namespace engine {
namespace {

// A real is cut toward zero, not rounded: 2.9 gives 2 and -2.9 gives -2. It must fit the 32-bit
// range, as the cast is undefined beyond it.
std::int32_t integerValue(const ValueRecord& v) {
  if (v.type == ValueType::Real) return static_cast<std::int32_t>(v.real);
  return static_cast<std::int32_t>(v.number);
}

// The result 0 can mean a missing object, one without a value variable, or a stored zero; callers
// that must tell these apart check object() first.
std::int32_t objectValue(const ProgramTables& t, std::int32_t index) {
  const ObjectRecord* o = t.object(index);
  return o && o->valueVar ? integerValue(o->valueVar->value) : 0;
}

void commitCounts(EngineState& s, const ProgramTables& t) {
  const ProgramInit& in = t.init;
  s.counts.objects.store(in.objectCount);
  s.counts.variables.store(in.variableCount);
  s.counts.timedObjects.store(in.timedObjectCount);
  s.counts.devices.store(in.deviceCount);
  s.counts.modules.store(in.moduleCount);
  s.counts.interfaces.store(t.settings.interfaceCount);
  s.counts.centrals.store(t.settings.centralCount);
  timetables::publishTimeTableCounts(s, t);
  s.counts.users.store(static_cast<std::int32_t>(t.settings.users.size()));
  s.counts.pushCapacity.store(t.pushCapacity);
  // An index, not a count: three schedule entries give 2, an empty schedule gives -1.
  s.counts.specialTimerLast.store(static_cast<std::int32_t>(t.meterSchedule.size()) - 1);
  s.special.psSwitch.store(in.psSwitch);
  s.special.sam.store(in.sam);
  s.special.cem.store(in.cem);
  s.special.gem.store(in.gem);
  s.special.lbm.store(in.lbm);
  s.special.historyLevel.store(in.historyLevel);
  s.special.logLevel.store(in.logLevel);
  s.special.heating.store(in.heating);
  s.special.cooling.store(in.cooling);
  s.historyMode.store(in.historyMode);
  s.run.noHomeMatic.store(t.settings.noHomeMatic);
}

}  // namespace

// A refused file returns before tables_ is replaced, but the counts are already reset; restart()
// takes any result below 1 as a refusal and logs loadError_.
int Engine::loadProgramFile() {
  state_.resetProgramCounts();
  ProgramLoad load = readProgramFile(state_.programFileName, state_.config, state_.clock.localSecondsOfDay());
  if (!load.ok()) {
    loadError_ = load.error;
    return load.result;
  }
  loadError_.clear();
  tables_ = std::move(load.tables);
  // Has to come before commitCounts, which publishes the time table counts from these tables.
  timetables::loadProgramTimeTables(*tables_, state_.programFolder);
  state_.config = std::move(load.config);
  commitCounts(state_, *tables_);
  state_.log.setLoggingOn(tables_->init.loggingOn);
  // init.logLevel is an object's index, not the level itself; without such an object the level is
  // 1.
  state_.log.setLevel(tables_->object(tables_->init.logLevel) ? objectValue(*tables_, tables_->init.logLevel)
                                                              : 1);
  // Written only once the new program's logging switch and level are set.
  for (const std::string& line : load.logLines) state_.log.writeLog(1, line);
  if (tables_->object(tables_->init.historyLevel))
    applyLogSwitchObject(state_, LogSwitch::HistoryLevel, objectValue(*tables_, tables_->init.historyLevel));
  return load.result;
}

}  // namespace engine

#pragma once
// The engine's one process-wide state record, shared by the main thread,
// the server thread, the execution thread and the short-lived workers. Its
// parts live in engine/core/state/: the configuration, the run-control
// flags, the program counts and the shared lists. The shared lists are a
// base, so their fields keep their plain names (state.events).
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/EngineLog.h"
#include "engine/core/PlatformPieces.h"
#include "engine/core/state/AppClients.h"
#include "engine/core/state/EngineConfig.h"
#include "engine/core/state/ProgramCounts.h"
#include "engine/core/state/RunControl.h"
#include "engine/core/state/SharedLists.h"

namespace engine {

class EngineState : public SharedLists {
 public:
  explicit EngineState(const TimeSource& source = systemTimeSource());
  EngineState(const EngineState&) = delete;
  EngineState& operator=(const EngineState&) = delete;

  // Program load: counts and special indices back to their start values.
  void resetProgramCounts();
  // Run start: the run lists sized by the object count and push capacity.
  void initRunLists();
  // Everything a run starts from: the run lists, no signed-on visualisation
  // or app client, no pending device-state push, no mail results.
  void beginRun();
  // Run end, once the tables are freed: the per-program values that the next
  // load fills again.
  void endRun();

  RunControl run;
  PendingInterfaceQuery interfaceQuery;
  ProgramCounts counts;
  AppClients apps{counts.appClients};  // server thread, value changes, periodic work
  SpecialObjects special;
  EngineConfig config;  // main thread, at program load

  std::atomic<std::int32_t> currentObject{-1};     // execution thread
  std::atomic<std::int32_t> alarmObjectIndex{-1};  // main thread, at run start
  std::atomic<std::int32_t> typeSectionIndex{-1};  // main thread, at run end
  std::atomic<std::int32_t> historyMode{0};        // "HIST="; 0 or less: no history; load and log switch
  // Time-table files rewritten by the command channel, to be read again by
  // the periodic work: 1 object times, 2 presence simulation, 4 macro times.
  std::atomic<std::uint32_t> timeTableReload{0};

  std::string programFileName;  // main thread, before the threads start
  std::string programFolder;

  EngineClock clock;
  EngineLog log;
};

// The process-wide record of the engine.
EngineState& engineState();

// Which log switch object changed.
enum class LogSwitch { HistoryLevel, LogLevel };
// The history-level object sets `historyMode` (0 or less closes the history
// file), the log-level object switches the system log on (above 0) or off
// and closes its file.
void applyLogSwitchObject(EngineState& state, LogSwitch which, std::int32_t value);

}  // namespace engine

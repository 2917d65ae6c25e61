#pragma once
// Running the compiled project on this PC and stopping it: the engine and
// the interface programs it needs, started with argument vectors and found
// again through their process registry entries; the engine is asked for
// its version and told to end through the communication library.
#include <functional>
#include <string>

#include "configurator/hardware/EngineState.h"
#include "configurator/hardware/VelmLib.h"
#include "configurator/model/Project.h"
#include "configurator/shell/core/CompileCommand.h"
#include "configurator/shell/core/TimeTables.h"
#include "platform/ServiceManager.h"
#include "platform/UserPort.h"

namespace shell {

// Set by a run that handled Fhz1xxxLink; the hardware window reads it.
inline bool Fhz1xxxStartedByRun = false;

inline constexpr int kEngineGoneMs = 10000;    // an old engine's end before a new start
inline constexpr int kVersionRetryMs = 10000;  // the fresh engine's first answer
inline constexpr int kStopRounds = 3;          // close requests to a program that stays
// What the engine started here writes, in its folder.
inline constexpr char kEngineOutputFile[] = "Taskrunner.out";

struct RunParts {
  platform::UserPort* port = nullptr;
  platform::ServiceManager* services = nullptr;  // may be missing: no BidCoS start
  const hardware::VelmLib* velmlib = nullptr;    // may be missing: every request fails
  hardware::EngineState* engine = nullptr;
  // WizardBt hidden, EndTRBt and ActivePn shown (true), or the reverse.
  std::function<void(bool active)> showEngine;
  int engineGoneMs = kEngineGoneMs;
  int versionRetryMs = kVersionRetryMs;
  int stopRounds = kStopRounds;
  int stopRoundMs = 3000;
};

// The registry title of a program of the program folder.
std::string programTitle(const model::Project& p, const std::string& program);

void RunOnPC(model::Project& p, bool pcMode, const RunParts& parts);
void StopPCTaskrunner(model::Project& p, const RunParts& parts);

// WizardBtClick: the transfer for a central unit elsewhere, else the stop
// of a running engine, else a compile when needed and the run here.
void WizardBtClick(model::Project& p, const CompileParts& compile, const RunParts& run,
                   const std::function<void()>& runTransfer);

}  // namespace shell

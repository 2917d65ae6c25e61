// The 50 ms main loop, the restart and the end sequence.
#include <chrono>

#include "engine/core/LogMessages.h"
#include "engine/core/interp/DatapointSender.h"
#include "engine/taskrunner/Engine.h"

namespace engine {

using namespace std::chrono_literals;

namespace {
constexpr auto kMainTurn = 50ms;
constexpr char kMsgRestartRefused[] = "SLS - Programmdatei nicht geladen: ";
}  // namespace

bool Engine::mainLoopTurn() {
  if (endSignal_.load()) state_.run.endRequested.store(true);
  if (state_.run.endRequested.load()) return false;
  if (state_.run.restartRequested.load()) restart();
  std::this_thread::sleep_for(kMainTurn);
  if (!state_.run.executionRunning.load()) return true;
  sendCommands();
  // Interface queries and pushes come with the engine services; the loop
  // keeps their place.
  return true;
}

void Engine::sendCommands() {
  // Of the queue only the direct datapoint writes are sent so far; the
  // others are taken so that the queue keeps room.
  for (CommandRecord& c : state_.commands.takeAll())
    if (interp::isDatapointWrite(c)) interp::sendDatapointWrite(state_, runInterfaces_, c);
}

void Engine::restart() {
  state_.log.writeLog(2, kMsgRunStart);
  state_.run.stopRequested.store(false);
  // The execution thread has freed its tables; it is joined before they
  // are built anew.
  joinExecutionThread();
  if (loadProgramFile() < 1) {
    // A damaged file leaves the engine stopped, not ended, and says why.
    logProgramRefused("restart");
    state_.log.writeLog(1, kMsgRestartRefused, loadError_, true);
    state_.run.restartRequested.store(false);
    return;
  }
  initEngineRun();
  startExecutionThread();
  state_.run.restartRequested.store(false);
}

int Engine::endSequence() {
  state_.run.stopRequested.store(true);
  state_.run.serverStopRequested.store(true);
  std::this_thread::sleep_for(500ms);
  std::this_thread::sleep_for(100ms);
  joinExecutionThread();
  if (serverThread_.joinable()) serverThread_.join();
  std::this_thread::sleep_for(500ms);
  state_.log.writeLog(1, kMsgEngineEnd);
  state_.log.historyFile().close();
  state_.log.syslogFile().close();
  state_.events.takeAll();
  state_.commands.takeAll();
  return kExitOrderedEnd;
}

}  // namespace engine

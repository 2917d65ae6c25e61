// The 50 ms main loop, the restart and the end sequence.
#include <algorithm>
#include <chrono>

#include "engine/core/FileFailures.h"
#include "engine/core/LogMessages.h"
#include "engine/services/EngineServices.h"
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
  // A turn every 50 ms: a turn that took longer, sending a large batch, is
  // followed by the next at once. Commands and pushes queued meanwhile are
  // sent at once, in a send pass of their own.
  const auto now = std::chrono::steady_clock::now();
  while (state_.sendWork.waitUntil(nextTurn_)) sendPass();
  nextTurn_ = std::max(now, nextTurn_) + kMainTurn;
  // Held-back server lines are counted once their window has passed.
  services_->serverLog().flush();
  flushFileFailures();
  if (!state_.run.executionRunning.load()) return true;
  serviceInterfaces();
  sendPass();
  return true;
}

void Engine::sendPass() {
  if (!state_.run.executionRunning.load()) return;
  // Command sending and pushes: collected with the tables between two
  // turns of the execution thread, delivered without them.
  services::InterfaceBatch batch;
  services_->access().with([&](interp::Interpreter& it) { batch = services_->interfaces().collect(it); });
  if (!batch.empty()) services_->interfaces().deliver(batch);
}

void Engine::serviceInterfaces() {
  std::lock_guard lock(interfaceWork_);
  if (!tables_ || !state_.run.executionRunning.load()) return;
  services::Registration& registration = services_->links().registration;
  if (auto query = state_.interfaceQuery.take())
    registration.answerInterfaceQuery(*tables_, query->kind, query->type, query->hostAndPort);
  if (state_.run.interfaceInitRequested.exchange(0) != 0) registration.serviceInterfaceStart(*tables_);
  registration.watchTurn(*tables_);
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
  takeDeviceSenders();
  initEngineRun();
  startExecutionThread();
  registerWithCentrals();
  state_.run.restartRequested.store(false);
}

int Engine::endSequence() {
  state_.run.stopRequested.store(true);
  state_.run.serverStopRequested.store(true);
  std::this_thread::sleep_for(500ms);
  std::this_thread::sleep_for(100ms);
  joinExecutionThread();
  stopServerThread();
  std::this_thread::sleep_for(500ms);
  state_.log.writeLog(1, kMsgEngineEnd);
  state_.log.historyFile().close();
  state_.log.syslogFile().close();
  state_.events.takeAll();
  state_.commands.takeAll();
  return kExitOrderedEnd;
}

}  // namespace engine

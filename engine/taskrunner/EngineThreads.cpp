// The XML-RPC server thread and the execution thread.
#include <chrono>
#include <cstdio>

#include "engine/core/InfoFiles.h"
#include "engine/core/LogMessages.h"
#include "engine/core/interp/Interpreter.h"
#include "engine/core/interp/PeriodicWork.h"
#include "engine/taskrunner/Engine.h"
#include "xmlrpc/XmlRpcServer.h"

namespace engine {

using namespace std::chrono_literals;

namespace {
constexpr int kServerBacklog = 100;
constexpr int kServerPassMs = 1000;
constexpr auto kExecutionTurn = 50ms;
}  // namespace

void Engine::startServerThread() {
  // The port is taken here: a restart rewrites the configuration while the
  // server thread runs on.
  const int port = state_.config.ownPort;
  serverThread_ = std::thread([this, port] { serverThread(port); });
}

void Engine::serverThread(int port) {
  const bool listening = server_->bindAndListen(port, kServerBacklog);
  if (listening) {
    server_->enableIntrospection(true);
    serverPort_.store(server_->port());
  } else {
    std::fprintf(stderr, "Taskrunner: XML-RPC server cannot listen on port %d\n", port);
  }
  while (!state_.run.serverStopRequested.load()) {
    if (listening)
      server_->work(kServerPassMs);
    else
      std::this_thread::sleep_for(kExecutionTurn);
  }
  server_->closeAll();
}

void Engine::startExecutionThread() {
  joinExecutionThread();
  state_.run.restartRequested.store(false);
  state_.run.stopRequested.store(false);
  // Set here rather than in the thread, so that the main loop's next turn
  // sees the run that has just begun.
  state_.run.executionRunning.store(true);
  executionThread_ = std::thread([this] { executionThread(); });
}

void Engine::joinExecutionThread() {
  if (executionThread_.joinable()) executionThread_.join();
}

void Engine::executionThread() {
  state_.run.executionRunning.store(true);
  state_.log.writeLog(1, kMsgRunStart);
  writeInfoFile("", state_.config.versionText, state_.clock);
  {
    interp::Interpreter it(state_, *tables_);
    interp::runInitObjects(it);
    // Device events and command generation join the turn with the engine
    // services; the periodic step paces it.
    while (!state_.run.stopRequested.load()) interp::runPeriodicStep(it);
    state_.pollStopRequested.store(true);
    state_.run.executionRunning.store(false);
    state_.log.writeLog(1, kMsgRunStop);
    interp::runEndObjects(it);
    // What the end macros set still takes effect.
    interp::runPeriodicStep(it);
  }
  writeMessageFile("", kMsgRunEnded, true, state_.clock);
  freeProgramTables();
}

void Engine::freeProgramTables() {
  tables_.reset();
  state_.log.syslogFile().close();
  state_.log.historyFile().close();
  state_.endRun();
}

}  // namespace engine

// The XML-RPC server thread and the execution thread.
#include <chrono>
#include <cstdio>

#include "engine/core/InfoFiles.h"
#include "engine/core/LogMessages.h"
#include "engine/core/interp/HardwarePoll.h"
#include "engine/core/interp/Interpreter.h"
#include "engine/core/interp/MailService.h"
#include "engine/core/interp/NetworkJobs.h"
#include "engine/core/interp/PeriodicWork.h"
#include "engine/core/interp/SavedValues.h"
#include "engine/services/ClientEvents.h"
#include "engine/services/CommandGeneration.h"
#include "engine/services/EngineServices.h"
#include "engine/services/EventPass.h"
#include "engine/services/StartupStates.h"
#include "engine/taskrunner/Engine.h"
#include "platform/ProcessRegistry.h"
#include "platform/RegistryWatch.h"

namespace engine {

using namespace std::chrono_literals;

namespace {
constexpr int kServerPassMs = 1000;
constexpr auto kExecutionTurn = 50ms;
}  // namespace

bool Engine::startServerThread() {
  // The port is taken here: a restart rewrites the configuration while the
  // server thread runs on.
  const int port = state_.config.ownPort;
  std::string error;
  if (!services_->applySettings(tables_->settings.serverSettings, error))
    std::fprintf(stderr, "Taskrunner: server setting not used, defaults kept: %s\n", error.c_str());
  XmlRpc::XmlRpcServerThread::Options options;
  options.backlog = services::kServerBacklog;
  options.passMs = kServerPassMs;
  options.address = services_->bindAddress();
  options.listening = [this](int bound) {
    serverPort_.store(bound);
    services_->links().registration.setListeningPort(bound);
    // A program waiting for this engine's first answer wakes now.
    platform::renewRegistration(platform::ownExecutablePath());
  };
  options.bindFailed = [address = options.address](int port) {
    std::fprintf(
        stderr,
        "Taskrunner: XML-RPC-Port %s:%d kann nicht geoeffnet werden (von einem anderen Programm belegt?), "
        "Taskrunner wird beendet\n",
        address.empty() ? "*" : address.c_str(), port);
  };
  serverThread_ = std::make_unique<XmlRpc::XmlRpcServerThread>(services_->server());
  return serverThread_->start(port, std::move(options));
}

void Engine::stopServerThread() {
  if (serverThread_) serverThread_->stop();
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
    it.jobs = jobs_.get();
    it.mail = mail_.get();
    it.poll = poll_.get();
    {
      interp::JobSettings settings = jobs_->settings();
      settings.smsCode = tables_->settings.smsCode;
      jobs_->setSettings(settings);
    }
    // The server methods reach the tables between two turns.
    services::ExecutionAccess::Run access(services_->access(), it);
    // An event posted during the pacing sleep is taken up at once.
    access.betweenTurns(state_.events.arrivals(), services::runEventPass);
    services::Registration& registration = services_->links().registration;
    registration.sendGatewayCommand(*tables_, "START");
    takeDeviceStates(it);
    interp::runInitObjects(it);
    // The periodic step paces the turn.
    while (!state_.run.stopRequested.load()) {
      state_.events.arrivals().clear();
      services::processEventQueue(it);
      interp::runPeriodicStep(it);
      services::queueDeviceCommands(it);
      services::noteSendWork(state_);
    }
    state_.pollStopRequested.store(true);
    state_.run.executionRunning.store(false);
    state_.log.writeLog(1, kMsgRunStop);
    registration.sendGatewayCommand(*tables_, "STOP");
    {
      std::lock_guard lock(interfaceWork_);
      registration.endRegistrations(*tables_);
    }
    if (state_.config.saveValuesOn) interp::saveValues(it);
    interp::runEndObjects(it);
    registration.sendActiveNotice(*tables_, 0);
    // What the end macros set still takes effect, and still goes out.
    interp::runPeriodicStep(it);
    services::queueDeviceCommands(it);
    services::InterfaceBatch last = services_->interfaces().collect(it);
    services_->interfaces().deliver(last);
    services_->interfaces().notifyExecutionEnd();
  }
  stopRunWorkers();
  writeMessageFile("", kMsgRunEnded, true, state_.clock);
  freeProgramTables();
}

void Engine::takeDeviceStates(interp::Interpreter& it) {
  const EngineConfig& c = state_.config;
  const int age = c.saveValuesOn ? interp::loadSavedValues(it) : 2;
  bool poll = false;
  bool read = false;
  if (firstRun_) {
    if (c.saveValuesOn)
      poll = c.noHardwareRequest <= 0 || (age > c.limitStart && c.limitStart > 1);
    else
      read = c.noHardwareRequest < 1;
  } else if (c.noHardwareRequest < 1) {
    // A restart: recent saved values are polled, anything else read.
    poll = age < 2;
    read = !poll;
  }
  firstRun_ = false;
  if (poll) poll_->start(interp::pollDevices(*tables_, c), interp::pollPauseMs(*tables_));
  if (read) {
    services::InterfaceBatch requests;
    requests.calls = services::readStartupStates(it, [this](const interp::PollRead& r) {
      return services::pollDeviceValue(state_, r, services_->interfaces().deviceTimeouts());
    });
    if (!state_.run.noHardware.load()) services_->interfaces().deliver(requests);
  }
}

void Engine::stopRunWorkers() {
  // The poll first: it hands state reads to the jobs.
  poll_->stop();
  jobs_->stop();
  mail_->stop();
}

void Engine::freeProgramTables() {
  {
    std::lock_guard lock(interfaceWork_);
    tables_.reset();
  }
  state_.log.syslogFile().close();
  state_.log.historyFile().close();
  state_.endRun();
}

}  // namespace engine

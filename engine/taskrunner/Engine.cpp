// Start-up of the engine: defaults, program file, server thread, run
// initialisation and the first execution run.
#include "engine/taskrunner/Engine.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/FileFailures.h"
#include "engine/core/FileReplace.h"
#include "engine/core/LogMessages.h"
#include "engine/core/PlatformPieces.h"
#include "engine/core/interp/HardwarePoll.h"
#include "engine/core/interp/MailService.h"
#include "engine/core/interp/NetworkJobs.h"
#include "engine/core/interp/SavedValues.h"
#include "engine/core/timetables/TimeTableFiles.h"
#include "engine/services/EngineServices.h"
#include "engine/taskrunner/NetworkSettings.h"
#include "xmlrpc/TlsSettings.h"
#include "xmlrpc/XmlRpcUtil.h"

namespace engine {

using namespace std::chrono_literals;

namespace {

// The XML-RPC library's error lines (a refused answer of a central or a
// visualisation client, a broken request): stderr and the system log,
// throttled as failed writes are.
class XmlRpcErrorsToLog : public XmlRpc::XmlRpcErrorHandler {
 public:
  void error(const char* message) override { reportFileFailure("xmlrpc", message); }
};

}  // namespace

Engine::Engine(EngineState& state, const std::atomic<bool>& endSignal)
    : state_(state),
      endSignal_(endSignal),
      services_(std::make_unique<services::EngineServices>(state)),
      jobs_(std::make_unique<interp::NetworkJobs>(state)),
      mail_(std::make_unique<interp::MailService>(state)),
      poll_(std::make_unique<interp::HardwarePoll>(state, *jobs_)) {
  // A server method that comes between the start of a run and its first
  // turn waits for the run's tables instead of finding none.
  services_->access().watch(&state_.run.executionRunning);
  // Results reach the tables between two turns of the execution thread.
  auto access = [this](const std::function<void(interp::Interpreter&)>& f) {
    return services_->access().with(f);
  };
  jobs_->setTableAccess(access);
  services_->interfaces().setJobs(jobs_.get());
  poll_->setTableAccess(access);
  poll_->setReader([this](const interp::PollRead& read) {
    return services::pollDeviceValue(state_, read, services_->interfaces().deviceTimeouts());
  });
  const NetworkSettings settings = readNetworkSettings();
  XmlRpc::net::setExtraCaFile(settings.caFile);
  interp::JobSettings jobSettings;
  if (!settings.smsGateway.empty()) jobSettings.smsGateway = settings.smsGateway;
  jobs_->setSettings(jobSettings);
  mail_->setDefaults({settings.mailLogin, settings.mailPassword});
}

Engine::~Engine() {
  state_.run.stopRequested.store(true);
  state_.run.serverStopRequested.store(true);
  joinExecutionThread();
  stopRunWorkers();
  stopServerThread();
}

int Engine::serverPort() const {
  return serverPort_.load();
}

std::size_t Engine::pendingDeviceCalls(const std::string& destination) const {
  return services_ ? services_->interfaces().pendingCalls(destination) : 0;
}

void Engine::initEngineDefaults() {
  state_.events.takeAll();
  state_.commands.takeAll();
  state_.clock.initLocalTimeOffset();
  state_.config.centralAddress.clear();
  state_.config.ownAddress.clear();
  state_.config.ownPort = 2110;
  state_.config.historyServerAddress = "127.0.0.1";
}

void Engine::initEngineRun() {
  state_.clock.updateSummerTimeFlag();
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  state_.beginRun();
  services_->slots().reset();
  state_.clock.initTick();
  publicHolidayDates_ =
      selectPublicHolidays(state_.config.publicHolidays, state_.clock.buildHolidayCalendar());
  state_.clock.takeToday(publicHolidayDates_, state_.config.freeDays);
}

void Engine::logProgramRefused(const std::string& when) {
  std::fprintf(stderr, "Taskrunner: %s: program file %s not loaded: %s\n", when.c_str(),
               state_.programFileName.c_str(), loadError_.c_str());
}

int Engine::run(const CommandLine& commandLine) {
  state_.run.centralInit2000Ok.store(false);
  state_.run.centralInit2001Ok.store(false);
  state_.run.centralInit2010Ok.store(false);
  state_.counts.interfaces.store(0);
  state_.run.centralType.store(1);

  state_.programFileName = commandLine.programFile;
  state_.programFolder = commandLine.programFolder;
  state_.run.noHardware.store(commandLine.noHardware);

  initEngineDefaults();
  if (loadProgramFile() < 1) {
    logProgramRefused("start");
    state_.events.takeAll();
    state_.commands.takeAll();
    return kExitNoProgram;
  }
  std::fprintf(stderr, "Taskrunner: program file %s, port %d%s\n", state_.programFileName.c_str(),
               static_cast<int>(state_.config.ownPort), commandLine.noHardware ? ", NOHDW" : "");
  state_.log.setLogFileNames(state_.config.historyFolder, state_.config.writeFolder);
  // Failed writes are told in this run's system log too, until it ends.
  setFileFailureLog(&state_.log);
  static XmlRpcErrorsToLog xmlRpcErrors;
  XmlRpc::XmlRpcErrorHandler::setErrorHandler(&xmlRpcErrors);
  const std::unique_ptr<EngineLog, void (*)(EngineLog*)> failureLog(&state_.log, [](EngineLog*) {
    XmlRpc::XmlRpcErrorHandler::setErrorHandler(nullptr);
    setFileFailureLog(nullptr);
  });
  takeDeviceSenders();
  // Writes cut off by a crash or a kill left their temporary files.
  for (const std::string& file :
       {interp::savedValuesFileName(state_.programFileName),
        state_.programFolder + timetables::kObjectTimesFile, state_.programFolder + timetables::kPsiFile,
        state_.programFolder + timetables::kMacroTimesFile, std::string(kInfoFileName),
        std::string(kMessageFileName)})
    removeLeftoverTempFiles(file);

  // An engine that nobody can reach ends at once.
  if (!startServerThread()) {
    state_.events.takeAll();
    state_.commands.takeAll();
    return kExitPortTaken;
  }
  std::this_thread::sleep_for(50ms);
  std::this_thread::sleep_for(200ms);
  state_.log.writeLog(2, kMsgStartInit);

  initEngineRun();
  state_.clock.takeToday(publicHolidayDates_, state_.config.freeDays);
  const std::int32_t alarm = tables_->findObject(state_.config.alarmObjectName);
  if (alarm >= 0) state_.alarmObjectIndex.store(alarm);

  // Cleared before the run starts, so that an end asked for by a start
  // macro is not lost.
  state_.run.endRequested.store(false);
  startExecutionThread();
  {
    std::lock_guard lock(interfaceWork_);
    if (tables_) services_->links().registration.sendActiveNotice(*tables_, 1);
  }
  registerWithCentrals();
  while (mainLoopTurn()) {
  }
  return endSequence();
}

void Engine::takeDeviceSenders() {
  services_->links().senders.setHosts(services::configuredHosts(state_, *tables_));
}

void Engine::registerWithCentrals() {
  std::lock_guard lock(interfaceWork_);
  if (tables_) services_->links().registration.initCentralInterfaces(*tables_);
}

}  // namespace engine

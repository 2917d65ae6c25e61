#pragma once
// The engine process: start-up, the three long-lived threads, the 50 ms
// main loop and the ordered end.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/program/ProgramTables.h"
#include "engine/taskrunner/CommandLine.h"
#include "xmlrpc/XmlRpcServerThread.h"

namespace engine::services {
class EngineServices;
}
namespace engine::interp {
class NetworkJobs;
class MailService;
class HardwarePoll;
class Interpreter;
}  // namespace engine::interp

namespace engine {

inline constexpr int kExitOrderedEnd = 1;
inline constexpr int kExitNoProgram = -2;
// The XML-RPC port could not be opened: a failure, so that a service
// manager starts the engine again.
inline constexpr int kExitPortTaken = 3;

class Engine {
 public:
  // endSignal: set from outside (SIGTERM, SIGINT) to ask for the ordered end.
  Engine(EngineState& state, const std::atomic<bool>& endSignal);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // `main` after the command line: start-up, main loop, end sequence; the
  // process exit code.
  int run(const CommandLine& commandLine);

  // The new tables replace the old ones only when the
  // whole file was read; a result of 0 or less means it was not.
  int loadProgramFile();
  const ProgramTables* tables() const { return tables_.get(); }
  // Why the last load failed.
  const std::string& loadError() const { return loadError_; }

  int serverPort() const;
  // Device calls queued or in progress for "host:port".
  std::size_t pendingDeviceCalls(const std::string& destination) const;

 private:
  void initEngineDefaults();
  void initEngineRun();
  // False when the port cannot be opened.
  bool startServerThread();
  void stopServerThread();
  void startExecutionThread();
  void executionThread();
  void freeProgramTables();
  // The job, poll and mail threads of the run: broken off and joined before
  // the tables they read go.
  void stopRunWorkers();
  void joinExecutionThread();
  // One turn of the main loop; false when the process is to end.
  bool mainLoopTurn();
  // The commands and pushes that wait, sent.
  void sendPass();
  void restart();
  int endSequence();
  void logProgramRefused(const std::string& when);
  // The senders of device events that the loaded program names.
  void takeDeviceSenders();
  // `InitCentralInterfaces` on the loaded tables.
  void registerWithCentrals();
  // The main loop's calls to the interfaces: the stored interface query,
  // "interfacestart" and the registration watch.
  void serviceInterfaces();
  // The device states at the start of a run: saved values, the hardware
  // poll or the start-up read, as the run and the settings choose.
  void takeDeviceStates(interp::Interpreter& it);

  EngineState& state_;
  const std::atomic<bool>& endSignal_;
  std::unique_ptr<ProgramTables> tables_;
  std::string loadError_;
  std::string publicHolidayDates_;
  std::unique_ptr<services::EngineServices> services_;
  std::unique_ptr<interp::NetworkJobs> jobs_;
  std::unique_ptr<interp::MailService> mail_;
  std::unique_ptr<interp::HardwarePoll> poll_;
  bool firstRun_ = true;  // execution thread only; runs follow one another
  std::atomic<int> serverPort_{0};
  std::chrono::steady_clock::time_point nextTurn_{};  // of the main loop
  std::unique_ptr<XmlRpc::XmlRpcServerThread> serverThread_;
  std::thread executionThread_;
  // Held by the main loop while it calls interfaces with the program
  // tables, and by the execution thread while it ends the registrations and
  // frees the tables.
  std::mutex interfaceWork_;
};

}  // namespace engine

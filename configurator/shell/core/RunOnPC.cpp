#include "configurator/shell/core/RunOnPC.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

#include "configurator/model/Operations.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/SystemHelpers.h"
#include "configurator/model/TextHelpers.h"
#include "platform/AtomicFile.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessRegistry.h"
#include "platform/RegistryWatch.h"

namespace shell {

namespace {

bool addressMissing(const model::Project& p, platform::UserPort& port) {
  if (model::TrimBlanks(p.Einst.IPTaskR).size() > 6) return false;
  port.warning("IP-Adresse der Zentrale fehlt");
  return true;
}

// The engine started here is reached on this machine's loopback, whatever
// address the settings give the central: an address outside the engine's
// accepted networks would be refused.
constexpr char kThisMachine[] = "127.0.0.1";

int engineRequest(const model::Project& p, const RunParts& parts, int code, std::string& answer) {
  if (!parts.velmlib) return -1;
  return parts.velmlib->callComTaskrunner(code, 128, kThisMachine, p.Einst.PortTaskR, answer);
}

bool running(const std::string& title) {
  return platform::findProcess(title);
}

// Close requests while the program stays: each round waits up to
// stopRoundMs for its end, then asks it to close. false when it outlived
// every round.
bool closeWhileRunning(const std::string& title, const RunParts& parts) {
  for (int round = 0; round < parts.stopRounds; ++round) {
    if (parts.port->waitUntil([&] { return !running(title); }, parts.stopRoundMs, 50)) return true;
    platform::requestClose(title);
    parts.port->wait(200);
  }
  return parts.port->waitUntil([&] { return !running(title); }, parts.stopRoundMs, 50);
}

// The fresh engine's first answer to the version request. The engine renews
// its registry entry once its port is open; a thread asks at once and then
// at every change of the registry (at the latest every kAskAgainMs, should
// a change go unseen), and wakes the window's wait with the answer.
constexpr int kAskAgainMs = 250;

bool firstAnswer(const model::Project& p, const RunParts& parts, platform::RegistryWatch& watch, pid_t engine,
                 std::string& answer) {
  std::atomic<bool> answered{false}, stop{false};
  std::string got;
  // The port the thread asks, taken from the project on the window's
  // thread at each look (the window's events run meanwhile).
  std::mutex addressLock;
  int port = p.Einst.PortTaskR;
  const auto ask = [&] {
    std::unique_lock<std::mutex> hold(addressLock);
    const int askPort = port;
    hold.unlock();
    return parts.velmlib && parts.velmlib->callComTaskrunner(10, 128, kThisMachine, askPort, got) > 0;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(parts.versionRetryMs);
  std::thread asker([&] {
    while (!stop) {
      if (ask()) {
        answered = true;
        parts.port->wake();
        return;
      }
      const long long left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now())
              .count();
      if (left <= 0) return;
      watch.wait(static_cast<int>(std::min<long long>(left, kAskAgainMs)));
    }
  });
  parts.port->waitUntil(
      [&] {
        std::lock_guard<std::mutex> hold(addressLock);
        port = p.Einst.PortTaskR;
        // An engine that has ended will not answer.
        return answered.load() || !platform::stillRunning(engine);
      },
      parts.versionRetryMs, 50);
  stop = true;
  watch.cancel();
  asker.join();
  if (!answered) return false;
  answer = got;
  return true;
}

// The last line the engine wrote before it ended (its reason), or "".
std::string lastLine(const std::string& file) {
  std::string text;
  platform::readWholeFile(file, text);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text.substr(text.find_last_of('\n') + 1);
}

}  // namespace

std::string programTitle(const model::Project& p, const std::string& program) {
  std::string folder = p.ProgramFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + program;
}

void RunOnPC(model::Project& p, bool pcMode, const RunParts& parts) {
  platform::UserPort& port = *parts.port;
  hardware::EngineState& engine = *parts.engine;
  const model::TEinstData& e = p.Einst;
  if (engine.PCTRActive) return;
  if (addressMissing(p, port)) return;

  if (pcMode && !e.TaskRInCent && !e.HardwareDisabled && !e.DeactivateBidCos && parts.services &&
      p.SystemList.find("HM;") != std::string::npos &&
      model::GetServiceState(*parts.services, "BidCos-Service") != 4)
    model::StartServiceWait(*parts.services, "BidCos-Service");

  const std::string engineTitle = programTitle(p, "Taskrunner");
  // An old engine holds the port and the time tables until it has gone.
  if (running(engineTitle)) {
    platform::requestClose(engineTitle);
    if (!port.waitUntil([&] { return !running(engineTitle); }, parts.engineGoneMs, 50)) {
      port.error("Fehler beim Starten der Taskrunner");
      return;
    }
  }
  if (e.DelObjTTPC) DeletePCModeTT(p, "ObjTT.TCF");
  if (e.DelMacTTPC) DeletePCModeTT(p, "MacTT.TCF");
  if (e.DelPSiTTPC) DeletePCModeTT(p, "PSiTT.TCF");

  const std::string folder = timeTableFolder(p);
  const std::string file = p.CurrentProjectFile.substr(p.CurrentProjectFile.rfind('/') + 1);
  std::vector<std::string> args = {folder + model::WithoutExtension(file) + ".KEP"};
  if (pcMode && e.HardwareDisabled) args.push_back("NOHDW");
  // Watched from before the start, so that no change of the engine's entry
  // is missed.
  platform::RegistryWatch watch;
  // What the engine writes (the reason when it cannot start) goes to a file
  // of its folder.
  const std::string engineOutput = folder + kEngineOutputFile;
  const pid_t enginePid = platform::startDetachedTo(engineTitle, args, folder, engineOutput);
  if (enginePid < 0) {
    port.error("Fehler beim Starten der Taskrunner");
    return;
  }

  model::CountModuleSystems(p);
  const std::string engineAddress = std::string(kThisMachine) + ":" + std::to_string(e.PortTaskR);
  if (!e.HardwareDisabled) {
    model::CountFhzInterfaces(p);
    const std::string fhz2000 = programTitle(p, "Fhz2000Link"), fhz1xxx = programTitle(p, "Fhz1xxxLink");
    if (p.FhzLanIfCount > 0 && !running(fhz2000) && !platform::startDetached(fhz2000, {engineAddress}))
      port.error("Fehler beim Starten der FHZ-Interface-Software");
    if (p.FhzOtherIfCount > 0) {
      if (!running(fhz1xxx) && !platform::startDetached(fhz1xxx, {e.ComPort, engineAddress}))
        port.error("Fehler beim Starten der FHZ-Interface-Software");
      Fhz1xxxStartedByRun = true;
    }
    const std::string shelly = programTitle(p, "ShellyLink");
    if (p.ModuleSystemCounts[1] > 0 && !running(shelly) && !platform::startDetached(shelly, {""}))
      port.error("Shelly-Gateway konnte nicht gestartet werden");
  }

  // The fresh engine opens its port a moment after its start; until then a
  // request is refused at once.
  std::string answer;
  // An answer counts only while the engine started here runs: another
  // program on its port may answer in its place.
  if (firstAnswer(p, parts, watch, enginePid, answer) && platform::stillRunning(enginePid)) {
    engine.SetPCTRActive(&answer, true);
    if (parts.showEngine) parts.showEngine(true);
    return;
  }
  // An engine that runs on and does not answer is of no use: it is ended
  // again, and the message says so.
  std::string reason = lastLine(engineOutput);
  if (platform::stillRunning(enginePid)) {
    platform::askToEnd(enginePid);
    port.waitUntil([&] { return !platform::stillRunning(enginePid); }, parts.engineGoneMs, 50);
    reason = "Die Taskrunner antwortet nicht auf " + std::string(kThisMachine) + ":" +
             std::to_string(p.Einst.PortTaskR) + " und wurde wieder beendet.";
  }
  port.error(reason.empty() ? std::string("Fehler beim Starten der Taskrunner")
                            : "Fehler beim Starten der Taskrunner:\n" + reason);
}

void StopPCTaskrunner(model::Project& p, const RunParts& parts) {
  platform::UserPort& port = *parts.port;
  hardware::EngineState& engine = *parts.engine;
  if (addressMissing(p, port)) return;
  // A failure is a program that outlives every close request: an engine
  // that ended already (a second stop) or that misses the end request but
  // goes on the close request has been stopped.
  std::string answer;
  const std::string engineTitle = programTitle(p, "Taskrunner");
  if (running(engineTitle)) engineRequest(p, parts, 300, answer);
  bool failed = false;
  port.waitUntil([&] { return !running(engineTitle); }, 1500, 50);
  // The engine first: the window shows it stopped as soon as it has gone,
  // not after the close rounds of its helper program.
  failed |= !closeWhileRunning(engineTitle, parts);
  if (engine.PCTRActive && !running(engineTitle)) {
    engine.SetPCTRActive(nullptr, false);
    if (parts.showEngine) parts.showEngine(false);
  }
  model::CountModuleSystems(p);
  if (p.ModuleSystemCounts[1] > 0) failed |= !closeWhileRunning(programTitle(p, "ShellyLink"), parts);
  // The state is what the registry shows, whatever the engine answered.
  const bool active = running(engineTitle);
  if (engine.PCTRActive != active) {
    engine.SetPCTRActive(nullptr, active);
    if (parts.showEngine) parts.showEngine(active);
  }
  if (failed) port.error("Fehler beim Beenden der Taskrunner");
}

void WizardBtClick(model::Project& p, const CompileParts& compile, const RunParts& run,
                   const std::function<void()>& runTransfer) {
  const model::TEinstData& e = p.Einst;
  if (e.TaskRInCent && e.IPAdrOwn != e.IPTaskR) {
    if (runTransfer) runTransfer();
    return;
  }
  if (run.engine->PCTRActive) {
    StopPCTaskrunner(p, run);
    return;
  }
  if (p.ProjectChanged || !p.ProjectCompiled) {
    if (!CompileProject(p, 1, compile)) return;
    p.ProjectCompiled = true;
  }
  RunOnPC(p, !e.TaskRInCent, run);
}

}  // namespace shell

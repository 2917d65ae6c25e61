/*
 * Starts, watches, queries and stops the two FHZ interface programs. Whether a program runs is
 * decided by the process registry under its title, while own_ remembers the children started here,
 * so that stop() kills no process it did not start. Each child has a detached watcher thread that
 * shares its OwnChild with this object, and the lock in there guards the ended mark. Starting and
 * stopping end in a refresh of the state panel, which reports through the changed callback; a
 * start for learning leaves the panels alone.
 */
#include "configurator/hardware/core/FhzPrograms.h"

#include <signal.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>
#include <thread>

#include "configurator/hardware/core/FhzInterfaces.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "platform/LogSink.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessRegistry.h"

namespace hardware {

std::string FhzReplyField(const std::string& reply) {
  if (reply.size() < 2) return {};
  // Traced for {a,"1,2",b}: the outer characters go, the comma after a moves to field 1, the
  // quoted comma is kept as text, and the next bare comma ends the loop, leaving 1,2.
  const std::string inner = reply.substr(1, reply.size() - 2);
  int field = 0;
  bool quoted = false;
  std::string out;
  for (char c : inner) {
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (c == ',' && !quoted) {
      if (++field > 1) break;
      continue;
    }
    if (field == 1) out += c;
  }
  return model::TrimBlanks(out);
}

// A program started here. Its watcher reaps it the moment it ends, so that
// none stays <defunct> whether or not this window still exists, and marks
// it ended under the lock: a signal sent under the lock never reaches a
// later process that took the pid.
struct FhzPrograms::OwnChild {
  explicit OwnChild(pid_t p) : pid(p) {}
  bool hasEnded() {
    std::lock_guard<std::mutex> hold(lock);
    return ended;
  }
  void signal(int sig) {
    std::lock_guard<std::mutex> hold(lock);
    if (!ended) ::kill(pid, sig);
  }
  const pid_t pid;
  std::mutex lock;
  bool ended = false;
};

FhzPrograms::FhzPrograms(model::Project& p, CommLib& lib, platform::UserPort& port)
    : p_(p), lib_(lib), port_(port) {}

// Programs still running go on without this window; their watchers reap
// them when they end.
FhzPrograms::~FhzPrograms() = default;

// The result is both the path startChild() launches and the key for findProcess() and
// requestClose(), so launch and lookup have to keep using the same string.
std::string FhzPrograms::title(FhzProgram program) const {
  std::string folder = p_.ProgramFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + (program == FhzProgram::Fhz2000 ? "Fhz2000Link" : "Fhz1xxxLink");
}

bool FhzPrograms::running(FhzProgram program) {
  std::shared_ptr<OwnChild>& own = own_[index(program)];
  // Only the handle of a child already reaped is dropped; the answer itself comes from the
  // registry and so also covers programs started elsewhere.
  if (own && own->hasEnded()) own.reset();
  return platform::findProcess(title(program));
}

std::vector<std::string> FhzPrograms::arguments(FhzProgram program) const {
  const model::TEinstData& e = p_.Einst;
  // A program started before the engine's address is set (the first FHZ
  // entry of a fresh home) talks to the engine of this PC, where the
  // programs run.
  const std::string host = model::TrimBlanks(e.IPTaskR).empty() ? std::string("127.0.0.1") : e.IPTaskR;
  const std::string engine = host + ":" + std::to_string(e.PortTaskR);
  if (program == FhzProgram::Fhz2000) return {engine};
  return {e.ComPort, engine};
}

bool FhzPrograms::start(FhzProgram program, const std::string& extra) {
  std::vector<std::string> args = arguments(program);
  if (!extra.empty()) args.push_back(extra);
  // Only the FHZ 1xxx program is given a COM port. The check comes before the launch, so a refused
  // port never becomes an argument.
  if (program == FhzProgram::Fhz1xxx && !ValidComPort(p_.Einst.ComPort)) {
    port_.error("Ung\xFCltiger COM-Port \"" + p_.Einst.ComPort +
                "\": erlaubt sind COM mit einer Nummer (z.B. COM9) oder ein Ger\xE4tepfad unter /dev/");
    return false;
  }
  const pid_t pid = platform::startChild(title(program), args);
  if (pid <= 0) return false;
  auto child = std::make_shared<OwnChild>(pid);
  own_[index(program)] = child;
  // The thread captures the shared child and not this object, so it can go on after the window and
  // this object are gone.
  std::thread([child] {
    // Waits for the end without reaping: the pid stays this child's until
    // the lock is held.
    siginfo_t info{};
    while (::waitid(P_PID, static_cast<id_t>(child->pid), &info, WEXITED | WNOWAIT) < 0 && errno == EINTR) {
    }
    // Reaping and setting ended happen under one lock. signal() therefore finds either a pid that
    // is still reserved for this child or the ended mark, and nothing in between.
    std::lock_guard<std::mutex> hold(child->lock);
    while (::waitpid(child->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    child->ended = true;
  }).detach();
  // Gives the new program time to come up before a caller looks it up or sends it a command.
  port_.wait(startSettleMs);
  return true;
}

bool FhzPrograms::StartFHZ2000Service() {
  if (p_.Einst.TaskRInCent) return false;
  // A program that already runs counts as success, but Fhz2000Started is left as it was because
  // nothing was started here.
  if (running(FhzProgram::Fhz2000)) {
    refresh2000();
    return true;
  }
  if (!start(FhzProgram::Fhz2000)) return false;
  Fhz2000Started = true;
  refresh2000();
  return true;
}

bool FhzPrograms::startLearning(FhzProgram program) {
  // A running program is not switched to learning mode. The false result keeps FhzLearning from
  // marking it as its own and stopping it on close.
  if (running(program) || !start(program, "CFG")) return false;
  (program == FhzProgram::Fhz2000 ? Fhz2000Started : Fhz1xxxStarted) = true;
  return true;
}

bool FhzPrograms::StartFHZ1xxxService() {
  if (!running(FhzProgram::Fhz1xxx)) {
    if (start(FhzProgram::Fhz1xxx))
      Fhz1xxxStarted = true;
    else
      port_.error(kFhzStartError);
  }
  refresh1xxx();
  // The result is a fresh look at the registry, so a program that started but ended again during
  // the settle wait gives false.
  return running(FhzProgram::Fhz1xxx);
}

// Escalates in stages, each skipped once the program is gone. With the default bounds the program
// has 1500 ms after ENDPGM, then another 3500 ms after the close request, which makes 5000 ms
// before the kill.
void FhzPrograms::stop(FhzProgram program) {
  const bool lan = program == FhzProgram::Fhz2000;
  const std::string name = title(program);
  const int r = lib_.Command("ENDPGM", FhzProgramHost(p_.Einst, program), lan ? kFhz2000Port : kFhz1xxxPort);
  // A failed ENDPGM is reported only while the program still runs and hardware is not disabled;
  // the later stages follow in either case.
  if (r < 1 && !p_.Einst.HardwareDisabled && running(program))
    port_.error(lan ? "Error sending END to FHZ2000-Interface" : "Error sending END to FHZ1xxx-Interface");
  auto gone = [&] { return !running(program); };
  if (!port_.waitUntil(gone, bounds.afterEndMs, 50)) {
    platform::requestClose(name);
    if (!port_.waitUntil(gone, bounds.limitMs - bounds.afterEndMs, 50)) {
      platform::RegisteredProcess found;
      // A copy: the wait lets the page's timer look at the programs.
      const std::shared_ptr<OwnChild> own = own_[index(program)];
      // The kill needs a registered pid equal to that of the child started here. A program of the
      // same title started elsewhere only leads to the error box.
      if (own && platform::findProcess(name, &found) && found.pid == own->pid) {
        platform::logLine(1, "FHZ program " + name + " did not end; killed");
        own->signal(SIGKILL);
        // Waits for the watcher's mark and not for the registry, so the child has been reaped by
        // the time its handle is dropped.
        port_.waitUntil([&] { return own->hasEnded(); }, bounds.limitMs, 10);
        // The slot is cleared only if it still holds this child, since running() may have changed
        // it during the wait.
        if (own_[index(program)] == own) own_[index(program)].reset();
        platform::findProcess(name);  // drops the stale entry
      } else {
        port_.error("Die FHZ-Interface-Software " + name + " hat sich nicht beendet");
      }
    }
  }
  (lan ? Fhz2000Started : Fhz1xxxStarted) = false;
  port_.wait(bounds.settleMs);
  if (lan)
    refresh2000();
  else
    refresh1xxx();
}

void FhzPrograms::refresh2000() {
  if (p_.Einst.TaskRInCent) return;
  if (running(FhzProgram::Fhz2000)) {
    const int n = lib_.Command("IFCOUNT", FhzProgramHost(p_.Einst, FhzProgram::Fhz2000), kFhz2000Port);
    // Recounted here so that the comparison with FhzLanIfCount below uses the current interface
    // list.
    model::CountFhzInterfaces(p_);
    if (n <= 0) {
      panel2000.text = "aktiv";
      panel2000.colour = PanelColour::Yellow;
      timerOn = true;
    } else {
      panel2000.text = "verbunden (" + std::to_string(n) + ")";
      panel2000.colour = PanelColour::Lime;
      // The timer stays on until every LAN interface has signed on: with two in the project, a
      // count of 1 shows "verbunden (1)" and keeps polling, a count of 2 ends it.
      timerOn = n < p_.FhzLanIfCount;
    }
    panel2000.startEnabled = false;
    panel2000.stopEnabled = true;
  } else {
    timerOn = false;
    // A default panel is the stopped state: red, "nicht aktiv", start enabled and stop disabled.
    panel2000 = ProgramPanel{};
  }
  notify();
}

void FhzPrograms::refresh1xxx() {
  if (running(FhzProgram::Fhz1xxx)) {
    panel1xxx.text = "aktiv";
    panel1xxx.colour = PanelColour::Lime;
    panel1xxx.startEnabled = false;
    panel1xxx.stopEnabled = true;
  } else {
    panel1xxx = ProgramPanel{};
  }
  notify();
}

void FhzPrograms::connectionCheck() {
  const int n = lib_.Command("IFCOUNT", FhzProgramHost(p_.Einst, FhzProgram::Fhz2000), kFhz2000Port);
  if (n > 0)
    port_.information(std::to_string(n) + " FHZ2000-Schnittstellen sind an der externen Zentrale angemeldet");
  else
    port_.warning("Keine FHZ2000 ist momentan an der externen Zentrale angemeldet");
}

FhzUnitValues FhzPrograms::readUnit(const std::string& address) {
  FhzUnitValues v;
  const std::string host = FhzProgramHost(p_.Einst, FhzProgram::Fhz1xxx);
  std::string buffer = address.substr(0, 127);
  if (lib_.GetValue(buffer, "FHTCODE", host, kFhz1xxxPort) >= 0)
    v.fhtCode = model::ParseInt(FhzReplyField(buffer)).value_or(0);
  // The buffer carries the address in and the reply out, so it must be filled again before the
  // second query.
  buffer = address.substr(0, 127);
  if (lib_.GetValue(buffer, "SERIALNO", host, kFhz1xxxPort) >= 0) {
    // Set once the query succeeds, even if the reply holds no number; serial then stays empty,
    // which lets a caller tell the two cases apart.
    v.serialRead = true;
    if (const auto serial = model::ParseInt(FhzReplyField(buffer))) v.serial = std::to_string(*serial);
  }
  return v;
}

bool FhzPrograms::writeFhtCode(const std::string& address, int code) {
  if (lib_.SetValue(address, "FHTCODE", std::to_string(code), 2,
                    FhzProgramHost(p_.Einst, FhzProgram::Fhz1xxx), kFhz1xxxPort) >= 0)
    return true;
  port_.error("Fehler beim Setzen des FHT-Codes");
  return false;
}

}  // namespace hardware

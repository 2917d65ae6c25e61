/*
 * Hands the project to helper programs and guides the user through connecting to the central unit.
 * The free functions start separate processes and first deal with an instance that is already
 * running, by closing or raising it. The wizard keeps its state in ActStep: create() loads the
 * connection data, next() stores input or runs the setup, and ShowStep() derives the visible texts
 * and flags from the step. A window has to show those fields again after each call.
 */
#include "configurator/shell/core/Transfer.h"

#include <unistd.h>

#include "configurator/model/MachineSettings.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/core/RunOnPC.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessRegistry.h"

namespace shell {

namespace {

constexpr const char* kOwnAddressMissing =
    "Die eigene IP-Adresse muss ausgew\xE4hlt werden. Bitte vervollst\xE4ndigen Sie die Verbindungsdaten";

}  // namespace

// "/p/Haus.SPG" gives "&;/p/;Haus.KEX"; a bare "Haus.SPG" leaves the folder part empty,
// "&;;Haus.KEX".
std::string transferArgument(const model::Project& p) {
  const std::string& f = p.CurrentProjectFile;
  const auto slash = f.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : f.substr(0, slash + 1);
  return "&;" + folder + ";" + model::WithoutExtension(f.substr(folder.size())) + ".KEX";
}

// Compiling comes first, so a failure leaves a running control program untouched. true means the
// program was started, not that the transfer has succeeded.
bool TransferToCentral(model::Project& p, const CompileParts& parts) {
  if (!CompileProject(p, 2, parts)) return false;
  platform::requestClose(kControlTitle);
  return platform::startDetached(programTitle(p, "TaskrunnerWin"), {transferArgument(p)}, p.ProgramFolder);
}

// A client that is already open is only raised, and calledByMain keeps its value.
void StartPanorel(const model::Project& p, const hardware::EngineState& engine, bool& calledByMain) {
  if (platform::findProcess(kClientTitle)) {
    platform::requestRaise(kClientTitle);
    return;
  }
  std::vector<std::string> args;
  if (!p.Einst.TaskRInCent && engine.PCTRActive) args.push_back("localhost");
  platform::startDetached(programTitle(p, "Panorel"), args);
  calledByMain = true;
}

// Source 'a' is passed on as "a;C ;". false means that no executable updater was found; a running
// one has been asked to close by then.
bool StartUpdater(const model::Project& p, char source) {
  if (platform::findProcess(kUpdaterTitle)) platform::requestClose(kUpdaterTitle);
  const std::string updater = programTitle(p, "OVTKUpdate");
  if (access(updater.c_str(), X_OK) != 0) return false;
  platform::startDetached(updater, {std::string(1, source) + ";C ;"}, p.ProgramFolder);
  return true;
}

ConnectionWizard::ConnectionWizard(model::Project& p, Parts parts) : p_(p), x_(std::move(parts)) {}

std::vector<std::string> ConnectionWizard::FillStepText(int step) {
  switch (step) {
    case 1:
      return {
          "Der Konfigurationsassistent wird Ihnen nun helfen die Konfiguration f\xFCr die Verbindung zur "
          "Zentrale einzurichten.",
          "Bei der Konfiguration muss die IP-Adresse oder der Netzwerkname der Zentrale angegeben werden.",
          "Wir empfehlen der Zentrale eine feste IP-Adresse zu geben, damit diese sich durch die "
          "DHCP-Einstellungen des Routers nicht \xE4ndern kann. Zudem unterst\xFCtzen nicht alle Router "
          "durchg\xE4ngig den Zugriff \xFC"
          "ber Netzwerknamen.",
          "Klicken Sie bitte auf [Weiter]"};
    case 2:
      return {
          "Bitte \xFC"
          "berpr\xFC"
          "fen Sie die angegebene IP-Adresse bzw. den Netzwerknamen der Zentrale.",
          "Klicken Sie bitte auf [Weiter]"};
    case 3:
      return {
          "Das Programm versucht nun automatisch eine Verbindung zur Zentrale herzustellen und die "
          "Konfigurationsdatei der Zentrale zu erstellen.",
          "Wenn Sie eine CCU als Zentrale verwenden muss vor diesem Schritt die Zusatzsoftware f\xFCr die "
          "CCU "
          "installiert worden sein. Infos dazu finden Sie in den Hilfetexten zur Installation",
          "Klicken Sie bitte auf [Weiter]"};
    default:
      return {};
  }
}

void ConnectionWizard::create() {
  ActStep = 1;
  text = FillStepText(1);
  model::ReadConnectionRegistry(p_);
  if (model::TrimBlanks(p_.Einst.IPAdrOwn).size() < 7) {
    if (x_.probeOwnAddress) x_.probeOwnAddress();
    if (model::TrimBlanks(p_.Einst.IPAdrOwn).size() < 7) {
      x_.port->warning(kOwnAddressMissing);
      if (x_.showHardwareWindow) x_.showHardwareWindow();
    }
  }
  ShowStep();
}

void ConnectionWizard::ShowStep() {
  backEnabled = true;
  inputShown = false;
  if (ActStep > 3) ActStep = 3;
  if (ActStep == 1) backEnabled = false;
  text = FillStepText(ActStep);
  if (ActStep != 2) return;
  inputText = p_.Einst.IPCentr;
  header = "IP-Adresse der Zentrale";
  // A port of 0 counts as unset and gets the default silently. This must precede the comparison
  // below, which would otherwise warn about a change the user never made; a port of 2001 does
  // warn.
  if (p_.Einst.PortTaskR == 0) p_.Einst.PortTaskR = 2110;
  inputShown = true;
  if (p_.Einst.PortTaskR != 2110) {
    p_.Einst.PortTaskR = 2110;
    x_.port->warning("Zentralenport wurde ver\xE4ndert und auf 2110 gesetzt.");
  }
}

// true tells the window to close, false that another step is shown. Step 1 has nothing to store
// and just moves on.
bool ConnectionWizard::next(const std::string& input) {
  bool close = false;
  model::TEinstData& e = p_.Einst;
  if (ActStep == 2) {
    if (model::TrimBlanks(e.IPAdrOwn).size() < 7) {
      x_.port->warning(std::string(kOwnAddressMissing) +
                       " vor einem neuen Start des Verbindungsassistenten.");
      if (x_.showHardwareWindow) x_.showHardwareWindow();
      // The wizard closes, but the input is still stored below, so it is there at the next start.
      close = true;
    }
    e.IPTaskR = input;
    // The address shown is the central unit's: it is stored as well while
    // the engine runs there.
    if (e.TaskRInCent) e.IPCentr = input;
    if (e.PortTaskR == 0) e.PortTaskR = 2110;
    if (e.PortOwn == 0) e.PortOwn = 3101;
    model::WriteConnectionRegistry(p_);
  } else if (ActStep == 3) {
    // The control program is asked to close before the same executable is run for the setup. The
    // wizard ends after this step whatever the outcome; only a timeout gets a message here.
    platform::requestClose(kControlTitle);
    const ChildResult r = runWaited(*x_.port, programTitle(p_, "TaskrunnerWin"), {"*A1"}, x_.timeoutMs,
                                    x_.wait, "Verbindung zur Zentrale wird eingerichtet...");
    if (r.end == WaitEnd::TimedOut) x_.port->error("Keine Antwort der Zentrale: Konfiguration abgebrochen.");
    return true;
  }
  if (close) return true;
  ++ActStep;
  ShowStep();
  return false;
}

// Meant for steps 2 and 3: ShowStep() limits the step upwards only and relies on backEnabled being
// false in step 1.
void ConnectionWizard::back() {
  --ActStep;
  ShowStep();
}

}  // namespace shell

/*
 * Controls a Windows-style service and two graphical programs on this PC and reports failures
 * through the user port. The service's state becomes panel values that callers read from bidcos.
 * Starting and stopping recompute that panel only after the service call has succeeded, so a
 * failure leaves the last shown state in place. The graphical programs are found again by their
 * registry titles, which decides whether one is raised, closed first or started.
 */
#include "configurator/hardware/core/PcPrograms.h"

#include "configurator/model/MachineSettings.h"
#include "configurator/model/SystemHelpers.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProcessRegistry.h"

namespace hardware {

PcPrograms::PcPrograms(model::Project& p, platform::UserPort& port, platform::ServiceManager* services)
    : p_(p), port_(port), services_(services) {}

std::string PcPrograms::programPath(const std::string& program) const {
  std::string folder = p_.ProgramFolder;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + program;
}

void PcPrograms::ShowBidCosState() {
  // Without a service manager the state is -1, which differs from Running, so the panel keeps its
  // defaults.
  const int state = services_ ? model::GetServiceState(*services_, kBidCosService) : -1;
  bidcos = ProgramPanel{};
  if (state == static_cast<int>(platform::ServiceState::Running)) {
    bidcos.text = "aktiv";
    bidcos.colour = PanelColour::Lime;
    bidcos.startEnabled = false;
    bidcos.stopEnabled = true;
  }
}

void PcPrograms::startBidCos() {
  if (services_ && model::StartServiceWait(*services_, kBidCosService))
    ShowBidCosState();
  else
    port_.warning("Fehler beim Starten des BidCoS-Services");
}

void PcPrograms::stopBidCos() {
  if (services_ && model::StopServiceWait(*services_, kBidCosService))
    ShowBidCosState();
  else
    port_.warning("Fehler beim Beenden des BidCoS-Services");
}

void PcPrograms::configureBidCos() {
  // stopEnabled serves as the running flag here; it dates from the last ShowBidCosState and is not
  // queried afresh.
  if (bidcos.stopEnabled)
    port_.information(
        "Bitte denken Sie daran, dass nach der \xC4nderung der Konfiguration der BidCoS-Service neu "
        "gestartet "
        "werden muss");
  if (platform::requestRaise(kRadioConfTitle)) return;
  if (!platform::startDetached(programPath("RadioConf"), {}, p_.ProgramFolder))
    port_.error("RadioConf konnte nicht gestartet werden");
}

bool PcPrograms::StartTaskrunnerWin() {
  // The wait happens only if requestClose returned true. A program still registered after
  // closeWaitMs stops the whole sequence: no settings are written and nothing is started.
  if (platform::requestClose(kTaskrunnerWinTitle) &&
      !port_.waitUntil([] { return !platform::findProcess(kTaskrunnerWinTitle); }, closeWaitMs, 50)) {
    port_.error("Das laufende Kontrollprogramm f\xFCr die Zentrale hat sich nicht beendet");
    return false;
  }
  model::WriteConnectionRegistry(p_);
  if (platform::startDetached(programPath("TaskrunnerWin"), {}, p_.ProgramFolder)) return true;
  port_.error("TaskrunnerWin konnte nicht gestartet werden");
  return false;
}

void PcPrograms::hardwareOffReleased() {
  if (!p_.Einst.HardwareDisabled || HdwDisabledWarned) return;
  // Set before the warning is shown, so a call arriving while the message is open returns at once.
  HdwDisabledWarned = true;
  port_.warning(kHardwareOffWarning);
}

}  // namespace hardware

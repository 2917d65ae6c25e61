#pragma once
// What the hardware window runs on this PC besides the FHZ programs: the
// BidCoS radio service (state, start, stop, its configuration tool
// RadioConf) and the central unit's control program TaskrunnerWin.
#include <string>

#include "configurator/hardware/core/FhzPrograms.h"
#include "configurator/hardware/core/ServiceNames.h"
#include "configurator/model/Project.h"
#include "platform/ServiceManager.h"
#include "platform/UserPort.h"

namespace hardware {

// The registry titles of the graphical programs.
inline constexpr const char* kRadioConfTitle = "Konfiguration BidCoS-Interfaces";
inline constexpr const char* kTaskrunnerWinTitle = "Task-runner Win";
inline constexpr const char* kHardwareOffWarning =
    "Bitte beachten Sie, dass nun keine Verbindung zur Hardware mehr hergestellt wird und keine Meldungen "
    "mehr empfangen oder gesendet werden.\rDiese Option ist nur f\xFCr Testzwecke gedacht.";

class PcPrograms {
 public:
  // services may be null: the service is then never running.
  PcPrograms(model::Project& p, platform::UserPort& port, platform::ServiceManager* services);

  // The program folder's program (with its folder).
  std::string programPath(const std::string& program) const;

  // ShowBidCosState: state 4 (running) is "aktiv" on lime.
  void ShowBidCosState();
  void startBidCos();
  void stopBidCos();
  // "BidCoS-Interfaces konfigurieren": the running tool to the front, else
  // RadioConf started.
  void configureBidCos();
  // The control program: a running one asked to close (and given up to
  // closeWaitMs to end, so that the new one is not taken for a second
  // instance), the connection settings written, TaskrunnerWin started
  // without parameters. false when it could not be started.
  bool StartTaskrunnerWin();
  // Releasing the mouse over the checked hardware-off box: the warning,
  // once per window.
  void hardwareOffReleased();

  ProgramPanel bidcos;
  bool HdwDisabledWarned = false;
  int closeWaitMs = 5000;

 private:
  model::Project& p_;
  platform::UserPort& port_;
  platform::ServiceManager* services_;
};

}  // namespace hardware

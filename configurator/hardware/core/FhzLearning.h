#pragma once
// Learning through the FHZ programs: each program the project's FHZ
// interfaces need is started in learning mode ("CFG" after its arguments)
// unless it runs, and this program registers with it for the install and
// key events ("10070" on 12000, "10071" on 12001). On close the
// registrations are withdrawn, and a program started here in learning
// mode is stopped (the hardware window's bounded stop) and, while the
// engine runs on this PC, started again normally.
#include <functional>
#include <string>

#include "configurator/hardware/core/ModuleHardware.h"
#include "configurator/hardware/core/SensorTexts.h"
#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace hardware {

inline constexpr const char* kNoInterfaceConnectionMsg =
    "Es konnte keine Verbindung zu einem Interface hergestellt werden. Wenn Sie eine Zentrale verwenden "
    "pr\xFC"
    "fen Sie bitte, ob Sie das aktuelle Projekt schon auf die Zentrale \xFC"
    "bertragen haben.";

class FhzLearning {
 public:
  FhzLearning(model::Project& p, ModuleHardware* hardware, platform::UserPort& port)
      : p_(p), hw_(hardware), port_(port) {}

  // The programs started, the registrations made (each failure with its
  // error box); status gets the status text. false when no registration
  // succeeded.
  bool prepare(const std::function<void(const std::string&)>& status);
  // FormClose.
  void close();

  bool ConfigConnect2000 = false, ConfigConnect1xxx = false;
  // Started here in learning mode.
  bool Learning2000 = false, Learning1xxx = false;

 private:
  bool connect(const char* id, int port, bool& flag, const std::function<void(const std::string&)>& status);

  model::Project& p_;
  ModuleHardware* hw_;
  platform::UserPort& port_;
};

}  // namespace hardware

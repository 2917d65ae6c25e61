#pragma once
// The hardware window "Hardware   -   Zentrale und Gateways" as the shell's
// hardware windows: one long-lived THdwInterfacesF over the loaded
// communication library, shown not modal.
#include <memory>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/ui/THdwInterfacesF.h"
#include "configurator/model/Project.h"
#include "configurator/shell/core/Seams.h"
#include "platform/UserPort.h"

namespace shell {

class QtHardwareWindows : public HardwareWindows {
 public:
  QtHardwareWindows(model::Project& project, platform::UserPort& port, hardware::VelmLib& lib)
      : project_(project), port_(port), lib_(lib) {}
  ~QtHardwareWindows() override;

  // Creates the window over the main window; a missing library file
  // leaves it closed.
  void create(QWidget* main, std::function<void(const std::string&)> help);
  void destroy() { window_.reset(); }
  hardware::THdwInterfacesF* window() { return window_.get(); }

  void SetFHZComPort() override;
  bool StartFHZ2000Service() override { return window_ && window_->StartFHZ2000Service(); }
  bool StartFHZ1xxxService() override { return window_ && window_->StartFHZ1xxxService(); }
  void DisconnectInterfaces() override;
  int centTypeCount() const override { return hardware::THdwInterfacesF::kFormCentralTypes; }
  void showHardwareWindow() override;
  void probeOwnAddress() override;

 private:
  model::Project& project_;
  platform::UserPort& port_;
  hardware::VelmLib& lib_;
  std::unique_ptr<hardware::THdwInterfacesF> window_;
};

}  // namespace shell

#pragma once
// The hardware window "Hardware   -   Zentrale und Gateways" as the shell's
// hardware windows: one long-lived THdwInterfacesF over the loaded
// communication library, shown not modal.
#include <memory>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/ui/HdwPcParts.h"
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

  // Creates the window with its pages for this PC over the main window; a
  // missing library file leaves it closed. services and engine may be null.
  void create(QWidget* main, std::function<void(const std::string&)> help,
              platform::ServiceManager* services = nullptr, hardware::EngineState* engine = nullptr);
  void destroy() {
    window_.reset();
    parts_.reset();
  }
  hardware::THdwInterfacesF* window() { return window_.get(); }
  hardware::HdwPcParts* parts() { return parts_.get(); }

  void SetFHZComPort() override;
  bool StartFHZ2000Service() override { return window_ && window_->StartFHZ2000Service(); }
  bool StartFHZ1xxxService() override { return window_ && window_->StartFHZ1xxxService(); }
  bool FHZTypeExists(int iType) const override { return hardware::FhzTypeExists(project_, iType); }
  void SetPCTRActive(const std::string& version, bool mode) override {
    if (parts_) parts_->SetPCTRActive(version, mode);
  }
  void StartTaskrunnerWin() {
    if (window_) window_->StartTaskrunnerWin();
  }
  void DisconnectInterfaces() override;
  int centTypeCount() const override { return hardware::THdwInterfacesF::kFormCentralTypes; }
  void showHardwareWindow() override;
  void probeOwnAddress() override;

 private:
  model::Project& project_;
  platform::UserPort& port_;
  hardware::VelmLib& lib_;
  std::unique_ptr<hardware::HdwPcParts> parts_;  // outlives the window
  std::unique_ptr<hardware::THdwInterfacesF> window_;
};

}  // namespace shell

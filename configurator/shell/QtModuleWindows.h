#pragma once
// The module manager "Hardware-Module" as the shell's module windows: one
// long-lived TModulAuswF, shown not modal just below the main window.
#include <memory>

#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/Project.h"
#include "configurator/shell/MainF.h"
#include "configurator/shell/core/Seams.h"
#include "platform/UserPort.h"

namespace shell {

// Until the references window is part of the program, an object of the
// module's devices counts as used: its deletion is confirmed by the user.
class AskingModuleReferences : public hardware::ModuleReferences {
 public:
  explicit AskingModuleReferences(platform::UserPort& port) : port_(port) {}
  int countReferences(const std::string& objectName) override { return objectName.empty() ? 0 : 1; }
  bool confirmDeleteDespite(const std::string& objectName, const std::string& caption) override;

 private:
  platform::UserPort& port_;
};

// Shows window not modal just below main (Einstellungen1Click,
// ModulAuswBtnClick).
void placeBelowMain(QWidget* main, QWidget* window);

class QtModuleWindows : public ModuleWindows {
 public:
  QtModuleWindows(model::Project& project, platform::UserPort& port);
  ~QtModuleWindows() override;

  // Creates the window; main is the window it is placed below and whose
  // settings window refills its object list after a deletion.
  void create(TMainF* main);
  void destroy() { window_.reset(); }
  hardware::TModulAuswF* window() { return window_.get(); }

  void InitAll() override;
  void clearModuleBox() override;
  void RefreshBox() override;
  void closeModuleWindow() override;
  void showModuleWindow() override;

 private:
  model::Project& project_;
  AskingModuleReferences refs_;
  TMainF* main_ = nullptr;
  std::unique_ptr<hardware::TModulAuswF> window_;
};

}  // namespace shell

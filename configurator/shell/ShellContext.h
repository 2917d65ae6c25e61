#pragma once
// The configuration program's long-lived windows, created once in their
// order (the main window first), with the model, the communication
// library and the services they share.
#include <memory>
#include <string>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/model/Project.h"
#include "configurator/shell/DialogInputPort.h"
#include "configurator/shell/EinstellF.h"
#include "configurator/shell/MainF.h"
#include "configurator/shell/MsgListF.h"
#include "configurator/shell/QtFileChooser.h"
#include "configurator/shell/QtHardwareWindows.h"
#include "configurator/shell/QtLogicWindows.h"
#include "configurator/shell/QtModuleWindows.h"
#include "configurator/shell/ShellDesignerHost.h"
#include "configurator/shell/controls/CancelF.h"
#include "configurator/shell/controls/ShowMesF.h"
#include "platform/ServiceManager.h"
#include "platform/TimeSource.h"
#include "platform/UserPort.h"

namespace shell {

class ShellContext {
 public:
  // programFolder ends with '/'. services and files: the real ones when
  // null.
  ShellContext(platform::UserPort& port, const std::string& programFolder,
               platform::ServiceManager* services = nullptr, FileChooser* files = nullptr,
               const platform::TimeSource* clock = nullptr);
  ~ShellContext();

  model::Project& project() { return project_; }
  TMainF& main() { return *main_; }
  TMsgListF& messageList() { return *msgList_; }
  TEinstellF& settings() { return *settings_; }
  QtModuleWindows& modules() { return modules_; }
  QtHardwareWindows& hardware() { return hardware_; }
  QtLogicWindows& logic() { return logic_; }
  const hardware::VelmLib& velmlib() const { return velmlib_; }
  help::ProgramHelp& help() { return help_; }

 private:
  void createSettingsWindow(platform::UserPort& port, FileChooser* files);
  // The module dialogs in the module manager, over the hardware window.
  void registerModuleDialogs(platform::UserPort& port);

  model::Project project_;
  platform::SystemctlServiceManager systemServices_;
  QtFileChooser qtFiles_;
  hardware::VelmLib velmlib_;
  QtModuleWindows modules_;
  QtHardwareWindows hardware_;
  QtLogicWindows logic_;
  help::ProgramHelp help_;  // outlives the windows that open it
  std::unique_ptr<TMainF> main_;
  std::unique_ptr<TCancelF> cancel_;
  std::unique_ptr<TShowMesF> showMes_;
  std::unique_ptr<TMsgListF> msgList_;
  std::unique_ptr<DialogInputPort> inputPort_;
  std::unique_ptr<ShellDesignerHost> designerHost_;
  std::unique_ptr<TEinstellF> settings_;
  std::unique_ptr<QObject> hintSwitch_;  // eats tool tips while hints are off
  std::unique_ptr<QObject> helpKey_;     // F1
  std::unique_ptr<hardware::ModuleHardware> moduleHardware_;
  std::unique_ptr<hardware::ModuleDialogContext> moduleDialogs_;
};

}  // namespace shell

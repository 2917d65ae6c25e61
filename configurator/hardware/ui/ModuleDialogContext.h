#pragma once
// What every module dialog shares for the program run: the project, the
// user port, the access mask, the way to the object editor and to the
// help, the hardware window's hardware, the progress window and the flag
// of the interface warning (shown once per run), the statement editor.
#include <cstdint>
#include <functional>
#include <string>

#include "configurator/hardware/core/ModuleHardware.h"
#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace platform {
class ServiceManager;
}
namespace shell {
class TCancelF;
}
namespace logic {
class TEditMakroF;
}

namespace hardware {

// The main window's GoToObj: object, start code, page, position, view and
// visual-form index.
using ModuleGoToObjFn = std::function<void(model::TPSObj&, int, int, int, int, int)>;

struct ModuleDialogContext {
  ModuleDialogContext(model::Project& p, platform::UserPort& up) : project(p), port(up) {}

  model::Project& project;
  platform::UserPort& port;
  std::function<std::int32_t()> accessMask;  // none: nothing locked
  ModuleGoToObjFn goToObj;                   // none: no object editor
  ModuleHardware* hardware = nullptr;        // none: no hardware window
  shell::TCancelF* cancel = nullptr;         // the progress window; none: one of the dialog's own
  // The program's one statement editor, made on first use; none: one of
  // the dialog's own.
  std::function<logic::TEditMakroF*()> statementEditor;
  // The learn wait's limit in seconds.
  int learnTimeoutSeconds = 120;
  platform::ServiceManager* services = nullptr;  // none: no BidCoS service start
  // The interface warning has been shown in this run.
  bool InterfaceWarned = false;

  std::int32_t mask() const { return accessMask ? accessMask() : 0; }
};

}  // namespace hardware

#pragma once
// The actuator dialogs as the module manager opens them: "Aktoren" for
// HomeMatic and the other channel modules, and its FS20 / EnOcean twin.
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

namespace hardware {

void RegisterActuatorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx);

}  // namespace hardware

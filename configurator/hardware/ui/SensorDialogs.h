#pragma once
// The sensor dialogs as the module manager opens them: the FS20 / EnOcean
// switch sensors ("Tast/Schaltsensoren").
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

namespace hardware {

void RegisterSensorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx);

}  // namespace hardware

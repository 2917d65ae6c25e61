#pragma once
// The sensor dialogs as the module manager opens them: the FS20 / EnOcean
// switch sensors ("Tast/Schaltsensoren") and the HomeMatic analog sensors
// ("Sensoren HomeMatic").
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

namespace hardware {

void RegisterSensorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx);

}  // namespace hardware

#pragma once
// "Taster- und Binärsensoren" as the module manager opens it.
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

namespace hardware {

void RegisterBinSensorDialog(ModuleDialogs& dialogs, ModuleDialogContext& ctx);

}  // namespace hardware

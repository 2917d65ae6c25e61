#pragma once
// The input/output and multi-I/O module dialogs as the module manager
// opens them; their channels open in the same registry's dialogs.
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

namespace hardware {

void RegisterIOModuleDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx);

}  // namespace hardware

#pragma once
// The composite module dialogs as the module manager opens them: "Modul",
// "Wetterstation", "Bewegungsmelder", "Sirenen- und Blitzansteuerung" and
// "LED Status-Anzeige". Their part buttons open the channel dialogs
// registered in the same dialogs.
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

namespace hardware {

void RegisterCompositeDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx);

}  // namespace hardware

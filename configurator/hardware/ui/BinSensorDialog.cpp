#include "configurator/hardware/ui/BinSensorDialog.h"

#include "configurator/hardware/ui/TBinSensorF.h"

namespace hardware {

void RegisterBinSensorDialog(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  dialogs.add(ModuleDialog::BinSensor, [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
    TBinSensorF dialog(ctx, owner);
    dialog.ModulP = &module;
    dialog.Init(0, module.ModID);
    dialog.exec();
  });
}

}  // namespace hardware

#include "configurator/hardware/ui/SensorDialogs.h"

#include "configurator/hardware/ui/TASensorFHZF.h"
#include "configurator/hardware/ui/TAnalogSensorF.h"
#include "configurator/hardware/ui/TBinSensorFS20F.h"

namespace hardware {

void RegisterSensorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  dialogs.add(ModuleDialog::BinSensorFS20,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
                TBinSensorFS20F dialog(ctx, owner);
                dialog.ModulP = &module;
                dialog.Init(0, module.ModID);
                dialog.exec();
              });
  dialogs.add(ModuleDialog::AnalogSensor,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
                TAnalogSensorF dialog(ctx, owner);
                dialog.ModulP = &module;
                if (dialog.Init(0, module.ModID) <= 0) dialog.exec();
              });
  dialogs.add(ModuleDialog::ASensorFHZ, [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
    TASensorFHZF dialog(ctx, owner);
    dialog.ModulP = &module;
    if (dialog.Init(0, module.ModID) <= 0) dialog.exec();
  });
}

}  // namespace hardware

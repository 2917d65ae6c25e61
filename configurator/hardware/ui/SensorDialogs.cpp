/*
 * Registers the openers of three sensor dialog kinds, each handing the call to openChannelDialog
 * with its own dialog class. The choice the manager made is passed on with the module. The context
 * is captured by reference and must live as long as the registry can open dialogs.
 */
#include "configurator/hardware/ui/SensorDialogs.h"

#include "configurator/hardware/ui/ChannelDialog.h"
#include "configurator/hardware/ui/TASensorFHZF.h"
#include "configurator/hardware/ui/TAnalogSensorF.h"
#include "configurator/hardware/ui/TBinSensorFS20F.h"

namespace hardware {

// Calling this again replaces the three openers, since the registry holds one for each kind.
void RegisterSensorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  dialogs.add(ModuleDialog::BinSensorFS20,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openChannelDialog<TBinSensorFS20F>(ctx, owner, module, how);
              });
  dialogs.add(ModuleDialog::AnalogSensor,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openChannelDialog<TAnalogSensorF>(ctx, owner, module, how);
              });
  dialogs.add(ModuleDialog::ASensorFHZ,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openChannelDialog<TASensorFHZF>(ctx, owner, module, how);
              });
}

}  // namespace hardware

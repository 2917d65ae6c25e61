/*
 * Opens TBinSensorF through openChannelDialog whenever the BinSensor kind is asked for. ctx is
 * captured by reference and must outlive the last call of the handler.
 */
#include "configurator/hardware/ui/BinSensorDialog.h"

#include "configurator/hardware/ui/ChannelDialog.h"
#include "configurator/hardware/ui/TBinSensorF.h"

namespace hardware {

void RegisterBinSensorDialog(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  dialogs.add(ModuleDialog::BinSensor,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openChannelDialog<TBinSensorF>(ctx, owner, module, how);
              });
}

}  // namespace hardware

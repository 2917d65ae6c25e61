/*
 * Ties the two actuator dialog kinds to openChannelDialog, each with its own dialog class. The
 * handlers run later and hold ctx by reference, so ctx has to stay alive as long as one can still
 * be called.
 */
#include "configurator/hardware/ui/ActuatorDialogs.h"

#include "configurator/hardware/ui/ChannelDialog.h"
#include "configurator/hardware/ui/TBinAktorF.h"
#include "configurator/hardware/ui/TBinAktorFS20F.h"

namespace hardware {

void RegisterActuatorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  dialogs.add(ModuleDialog::BinAktor,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openChannelDialog<TBinAktorF>(ctx, owner, module, how);
              });
  dialogs.add(ModuleDialog::BinAktorFS20,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openChannelDialog<TBinAktorFS20F>(ctx, owner, module, how);
              });
}

}  // namespace hardware

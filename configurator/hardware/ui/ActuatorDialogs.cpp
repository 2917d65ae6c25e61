#include "configurator/hardware/ui/ActuatorDialogs.h"

#include "configurator/hardware/ui/TBinAktorF.h"
#include "configurator/hardware/ui/TBinAktorFS20F.h"

namespace hardware {
namespace {

template <class Dialog>
void openActuators(ModuleDialogContext& ctx, QWidget* owner, model::TPSModul& module,
                   const DialogChoice& how) {
  Dialog dialog(ctx, owner);
  dialog.ModulP = &module;
  dialog.MinChannel = how.MinChannel;
  dialog.MaxChannel = how.MaxChannel;
  dialog.Init(0, module.ModID);
  dialog.exec();
}

}  // namespace

void RegisterActuatorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  dialogs.add(ModuleDialog::BinAktor,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openActuators<TBinAktorF>(ctx, owner, module, how);
              });
  dialogs.add(ModuleDialog::BinAktorFS20,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice& how) {
                openActuators<TBinAktorFS20F>(ctx, owner, module, how);
              });
}

}  // namespace hardware

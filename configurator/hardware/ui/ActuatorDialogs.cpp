#include "configurator/hardware/ui/ActuatorDialogs.h"

#include "configurator/hardware/ui/TBinAktorF.h"
#include "configurator/hardware/ui/TBinAktorFS20F.h"

namespace hardware {
namespace {

template <class Dialog>
void openActuators(ModuleDialogContext& ctx, QWidget* owner, model::TPSModul& module) {
  Dialog dialog(ctx, owner);
  dialog.ModulP = &module;
  dialog.Init(0, module.ModID);
  dialog.exec();
}

}  // namespace

void RegisterActuatorDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  dialogs.add(ModuleDialog::BinAktor, [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
    openActuators<TBinAktorF>(ctx, owner, module);
  });
  dialogs.add(ModuleDialog::BinAktorFS20,
              [&ctx](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
                openActuators<TBinAktorFS20F>(ctx, owner, module);
              });
}

}  // namespace hardware

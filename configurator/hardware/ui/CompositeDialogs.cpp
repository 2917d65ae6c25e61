/*
 * Registers the five composite dialogs through one handler template. Each opening builds the
 * dialog on the stack, hands it the module with Init and then runs it modally. ctx and dialogs are
 * held by reference and must outlive the handlers.
 */
#include "configurator/hardware/ui/CompositeDialogs.h"

#include "configurator/hardware/ui/TBinSensorAktorF.h"
#include "configurator/hardware/ui/TCombiModulF.h"
#include "configurator/hardware/ui/TMotionDetF.h"
#include "configurator/hardware/ui/TSirenContrF.h"
#include "configurator/hardware/ui/TWeatherModul1F.h"

namespace hardware {
namespace {

template <class Dialog>
void add(ModuleDialogs& dialogs, ModuleDialogContext& ctx, ModuleDialog kind) {
  // The dialog gets the registry too, as its part buttons open further dialogs from it. The choice
  // is ignored, so no channel range arrives here.
  dialogs.add(kind, [&ctx, &dialogs](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
    Dialog dialog(ctx, dialogs, owner);
    dialog.Init(&module);
    dialog.exec();
  });
}

}  // namespace

void RegisterCompositeDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  add<TCombiModulF>(dialogs, ctx, ModuleDialog::CombiModul);
  add<TWeatherModul1F>(dialogs, ctx, ModuleDialog::WeatherModul1);
  add<TMotionDetF>(dialogs, ctx, ModuleDialog::MotionDet);
  add<TSirenContrF>(dialogs, ctx, ModuleDialog::SirenContr);
  add<TBinSensorAktorF>(dialogs, ctx, ModuleDialog::BinSensorAktor);
}

}  // namespace hardware

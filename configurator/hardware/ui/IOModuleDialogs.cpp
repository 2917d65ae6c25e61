/*
 * Stores one opener for each of the two I/O dialog kinds; calling it builds the dialog, gives it
 * the registry and the module, and runs it modally. The openers keep the context by reference and
 * the registry by pointer, so both must outlive them.
 */
#include "configurator/hardware/ui/IOModuleDialogs.h"

#include "configurator/hardware/ui/TIOModulF.h"
#include "configurator/hardware/ui/TMultiIOModulF.h"

namespace hardware {
namespace {

template <class Dialog>
void openModule(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* owner,
                model::TPSModul& module) {
  Dialog dialog(ctx, owner);
  dialog.setDialogs(&dialogs);
  // Registry and module are set before Init, so Init can already rely on both.
  dialog.ModulP = &module;
  dialog.Init(&module);
  dialog.exec();
}

}  // namespace

void RegisterIOModuleDialogs(ModuleDialogs& dialogs, ModuleDialogContext& ctx) {
  // A copied registry would still hand its dialogs this original one.
  const ModuleDialogs* registry = &dialogs;
  dialogs.add(ModuleDialog::IOModul,
              [&ctx, registry](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
                openModule<TIOModulF>(ctx, *registry, owner, module);
              });
  dialogs.add(ModuleDialog::MultiIOModul,
              [&ctx, registry](QWidget* owner, model::TPSModul& module, const DialogChoice&) {
                openModule<TMultiIOModulF>(ctx, *registry, owner, module);
              });
}

}  // namespace hardware

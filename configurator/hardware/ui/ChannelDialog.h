#pragma once
// Opens a channel dialog (actuators, sensors) modally on the module, on the
// channel range the module manager's choice carries (-1: all channels).
#include <QWidget>

#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/model/Records.h"

namespace hardware {

template <class Dialog>
void openChannelDialog(ModuleDialogContext& ctx, QWidget* owner, model::TPSModul& module,
                       const DialogChoice& how) {
  Dialog dialog(ctx, owner);
  dialog.ModulP = &module;
  dialog.MinChannel = how.minChannel;
  dialog.MaxChannel = how.maxChannel;
  dialog.Init(0, module.ModID);
  dialog.exec();
}

}  // namespace hardware

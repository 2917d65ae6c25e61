#pragma once
// Opens a channel dialog (actuators, sensors) modally on the module, on the
// channel range the module manager's choice carries (-1: all channels).
#include <QWidget>
#include <type_traits>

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
  if constexpr (std::is_void_v<decltype(dialog.Init(0, module.ModID))>) {
    dialog.Init(0, module.ModID);
    dialog.exec();
  } else if (dialog.Init(0, module.ModID) <= 0) {  // above 0: nothing to show
    dialog.exec();
  }
}

}  // namespace hardware

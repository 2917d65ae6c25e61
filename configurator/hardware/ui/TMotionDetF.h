/*
 * Adds two part buttons to the composite module dialog. Init must have received a module before a
 * click handler runs, since the handlers use ModulP unchecked.
 */
#pragma once
// "Bewegungsmelder": the motion sensor and the brightness.
#include "configurator/hardware/ui/TCompositeModulF.h"

namespace hardware {

class TMotionDetF : public TCompositeModulF {
 public:
  TMotionDetF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent = nullptr);

  void Init(model::TPSModul* ActModulP) override;
  void MotionSensorBtClick();
  void BrightnessSenBtClick();
  void ChangeAddrBtClick() override;

 private:
  QPushButton *MotionSensorBt, *BrightnessSenBt;
};

}  // namespace hardware

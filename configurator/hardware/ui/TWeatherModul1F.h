#pragma once
// "Wetterstation": the analog sensors and the rain detector.
#include "configurator/hardware/ui/TCompositeModulF.h"

namespace hardware {

class TWeatherModul1F : public TCompositeModulF {
 public:
  TWeatherModul1F(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent = nullptr);

  void Init(model::TPSModul* ActModulP) override;
  void SensorBtClick();
  void RainDetBtClick();
  void ChangeAddrBtClick() override;

 private:
  QPushButton *SensorBt, *RainDetBt;
};

}  // namespace hardware

#pragma once
// "LED Status-Anzeige": a key panel's LEDs and keys.
#include "configurator/hardware/ui/TCompositeModulF.h"

namespace hardware {

class TBinSensorAktorF : public TCompositeModulF {
 public:
  TBinSensorAktorF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent = nullptr);

  void Init(model::TPSModul* ActModulP) override;
  void AktorBtClick();
  void SwitchSensorsBtClick();
  void ChangeAddrBtClick() override;

 private:
  QPushButton *AktorBt, *SwitchSensorsBt;
};

}  // namespace hardware

#pragma once
// "Sirenen- und Blitzansteuerung": the siren / flash and its inputs.
#include "configurator/hardware/ui/TCompositeModulF.h"

namespace hardware {

class TSirenContrF : public TCompositeModulF {
 public:
  TSirenContrF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent = nullptr);

  void Init(model::TPSModul* ActModulP) override;
  void AktorBtClick();
  void SensorenClick();
  void ChangeAddrBtClick() override;

 private:
  QPushButton *AktorBt, *Sensoren;
};

}  // namespace hardware

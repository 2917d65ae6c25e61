#pragma once
// "Modul": a module with actuator, switch-sensor and analog-sensor parts
// (wall switches, Shelly devices, the IP module 1001 with its IP address).
#include "configurator/hardware/ui/TCompositeModulF.h"

class QWidget;

namespace hardware {

class TCombiModulF : public TCompositeModulF {
 public:
  TCombiModulF(ModuleDialogContext& ctx, const ModuleDialogs& dialogs, QWidget* parent = nullptr);
  ~TCombiModulF() override;

  void Init(model::TPSModul* ActModulP) override;
  void AktorBtClick();
  void SwitchSensorsBtClick();
  void AnalogSensorsBtClick();
  void ChangeAddrBtClick() override;
  void OKBtClick() override;
  void ModNamEdExit();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // The buttons and the IP panel by the module's ModID.
  void adjust();
  QPushButton* button(CombiButton which) const;

  QPushButton *AktorBt, *SwitchSensorsBt, *AnalogSensorsBt;
  QWidget* IPPanel;
  QLineEdit *edIPAddr, *edPort;
};

}  // namespace hardware

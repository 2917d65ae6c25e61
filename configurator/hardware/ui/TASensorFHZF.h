#pragma once
// "Sensoren FHZ": the analog sensor dialog for FHT, HMS, ES/EM and weather
// modules behind FHZ interfaces: the module address for all channels
// (weather stations by number, HMS in decimal), the counter constant and
// the rain millilitres per count, and the address learnt from the
// module's install message through the FHZ programs.
#include "configurator/hardware/core/FhzLearning.h"
#include "configurator/hardware/ui/TAnalogSensorF.h"

class QSpinBox;

namespace hardware {

class TASensorFHZF : public TAnalogSensorF {
 public:
  TASensorFHZF(ModuleDialogContext& ctx, QWidget* parent = nullptr);

  int Init(int Modus, std::uint32_t ModID);
  void WaitForAddrBtClick();

  FhzLearning learning;

 protected:
  void ShowChannel() override;
  void SaveChannel() override;
  void store() override;
  std::string channelEntry(const model::TDevice& dev, bool range) const override;
  void done(int result) override;
  void AdressEdEnter() override;

 private:
  bool inited_ = false;
  QComboBox* AddrCB;
  QPushButton* WaitForAddrBt;
  QWidget *CounterConstPn, *RainPnl;
  QSpinBox *CounterConstSE, *MilliLiterCounterSE;
};

}  // namespace hardware

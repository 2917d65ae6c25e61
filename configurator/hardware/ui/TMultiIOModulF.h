#pragma once
// "Multi-IO-Modul": the channels of a multi-I/O module with their kinds
// (digital or frequency output, digital, frequency or analog input). A
// kind chosen re-applies the channel's definition line; "Bearbeiten"
// opens the channel dialog of its kind on that channel alone.
#include <QDialog>
#include <vector>

#include "configurator/hardware/core/IOModuleChannels.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hardware {

class TMultiIOModulF : public QDialog {
 public:
  // Marks the project changed.
  TMultiIOModulF(ModuleDialogContext& ctx, QWidget* parent = nullptr);

  model::TPSModul* ModulP = nullptr;
  void setDialogs(const ModuleDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &ModuleDialogs::program(); }

  void Init(model::TPSModul* ActModulP);

  // Handlers, public for the tests as the design's events.
  void ChannelBoxClick();
  void DeviceTypeCBChange();
  void EditBtClick();
  void BinActuatorBtClick();
  void BinSensorsBtClick();
  void ChangeAddrBtClick();
  void OKBtClick();

 private:
  void FillChannelList();
  model::TDevice* selectedDevice() const;
  void open(ModuleDialog kind, int minChannel, int maxChannel);

  ModuleDialogContext& ctx_;
  const ModuleDialogs* dialogs_ = &ModuleDialogs::program();
  std::vector<MultiIOEntry> entries_;
  QLabel *HintLb, *ChannelLb;
  QLineEdit* ModNamEd;
  QListWidget* ChannelBox;
  QComboBox* DeviceTypeCB;
  QPushButton *ChangeAddrBt, *EditBt, *BinSensorsBt, *BinActuatorBt, *OKBt;
};

}  // namespace hardware

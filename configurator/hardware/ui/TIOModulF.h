#pragma once
// "Ein/Ausgabe-Modul": the channels of an input/output module, each a
// sensor input or an actuator output. The selected channel's kind is
// switched from its definition line; "Bearbeiten" opens the actuator or
// binary-sensor dialog on that channel alone.
#include <QDialog>

#include "configurator/hardware/ui/ChannelFormFwd.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/hardware/ui/ModuleDialogs.h"

namespace hardware {

class TIOModulF : public QDialog {
 public:
  TIOModulF(ModuleDialogContext& ctx, QWidget* parent = nullptr);

  model::TPSModul* ModulP = nullptr;
  // The dialogs the channels open in (the program's by default).
  void setDialogs(const ModuleDialogs* dialogs) { dialogs_ = dialogs ? dialogs : &ModuleDialogs::program(); }

  void Init(model::TPSModul* ActModulP);

  // Handlers, public for the tests as the design's events.
  void DevKindRGClick();
  void ChannelBoxClick();
  void EditBtClick();
  void ChannelBoxDblClick(int row);
  void ChangeAddrBtClick();
  void OKBtClick();
  void ModNamEdExit();

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillChannelList();
  void editChannel(int row);
  model::TDevice* selectedDevice() const;

  ModuleDialogContext& ctx_;
  const ModuleDialogs* dialogs_ = &ModuleDialogs::program();
  QLabel *HintLb, *ChannelLb;
  QLineEdit* ModNamEd;
  QListWidget* ChannelBox;
  QGroupBox* DevKindRG;
  QButtonGroup* kinds_;
  QRadioButton *SensorRB, *AktorRB;
  QPushButton *ChangeAddrBt, *EditBt, *OKBt;
};

}  // namespace hardware

#pragma once
// "Taster- und Binärsensoren": the keys and inputs of a HomeMatic or Shelly
// sensor module, one grid row per channel with its macro and address; the
// shown channel's object name, description, location, note and interface;
// the learn functions "Adresse empfangen", "Taste registrieren" and
// "Modul registrieren". The caller sets ModulP (and a channel range),
// calls Init, shows the dialog and frees it.
#include <QDialog>
#include <string>

#include "configurator/hardware/core/KeySensorChannels.h"
#include "configurator/hardware/core/ModuleEditSnapshot.h"
#include "configurator/hardware/ui/ChannelFormFwd.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"

namespace hardware {

class TBinSensorF : public QDialog {
 public:
  TBinSensorF(ModuleDialogContext& ctx, QWidget* parent = nullptr);

  model::TPSModul* ModulP = nullptr;
  int MinChannel = -1, MaxChannel = -1;

  // Modus 1: module and object name read-only.
  void Init(int Modus, std::uint32_t ModID);

  // Handlers, public for the tests as the design's events.
  void SteGridSelectCell(int column, int row);
  void ModNamEdtExit();
  void ObjNamEdtExit();
  void ObjDescrEdtExit();
  void InterfCBEnter();
  void AdressEditCBClick();
  void AdrInpEnter();
  void AdrInpExit();
  void ChangeAddrBtClick();
  void WorkMakroClick();
  void SelectMakroBtnClick();
  void DelMakroBtnClick();
  void RecAdrBtClick();
  void RegisterButtonBtClick();
  void RegisterModulBtClick();
  void VisuBtClick();
  void OKBtnClick();
  bool CheckObjName();
  // The channel switch to NewChannel; false when refused.
  bool ChannelChange();
  // The channel control's switch: the channel shown (ChannelChange), then
  // the grid cursor on its macro cell.
  void AktChannelChange();

  int ModulID = 0, ActChannelFrom = 0, ActChannelTo = 0, AktModulBtns = 0, AktDevIdx = 0;
  int NewChannel = 0, OldChannel = -1, AktSteGridCol = 0, AktSteGridrOW = 1;
  model::TPSObj* AktObj = nullptr;
  bool Initialisation = false, KombiModul = false;
  std::string MrkObjNam, MrkModNam;
  ModuleEditSnapshot undo_;  // what Escape and the close box go back to

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;
  // The field exits and entries, and Enter in the address cell's editor.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildForm();
  // The shown channel's fields from its object and device, and back.
  void ShowChannel();
  void SaveChannel();
  void setupRows();
  void fillGrid();
  // The channel control shows the grid row of the shown channel.
  void showChannelNumber();
  void applyAccessLocks();
  void status(const std::string& text);
  std::string cell(int row, int column) const;
  void setCell(int row, int column, const std::string& text);
  bool shelly() const;
  bool rangeSet() const { return MinChannel != -1; }
  // The connection check before a learn function.
  bool connectionCheck();
  void learnEnd();
  // The learnt address into the cell and the device of the row's channel.
  void storeLearnt(int row, const std::string& address);
  bool storeAll();

  ModuleDialogContext& ctx_;
  model::Project& p_;
  bool closing_ = false, registerFirstShown_ = true;

  QLabel *BezLb, *ModTypLb, *Image1, *InterfLb, *ModNamLb;
  QWidget* PicturePnl;
  QLineEdit *ModNamEdt, *ObjDescrEdt, *LocationEd, *AdrInp;
  shell::TExtInpEdt* ObjNamEdt;
  QPlainTextEdit* Memo1;
  QComboBox* InterfCB;
  QCheckBox* AdressEditCB;
  QTableWidget* SteGrid;
  QSpinBox* AktChannel;
  QPushButton *ChangeAddrBt, *WorkMakro, *SelectMakroBtn, *DelMakroBtn, *RecAdrBt, *RegisterButtonBt,
      *RegisterModulBt, *VisuBt, *OKBtn, *HelpBtn;
  QStatusBar* StatusBar;
  bool selecting_ = false;
};

}  // namespace hardware

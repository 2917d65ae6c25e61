#pragma once
// "Aktoren": the channels of an actuator module, one at a time: the bound
// object's name, description, location and note, the channel's address
// and interface, the switching-time table, roller-shutter run times and
// the actuators a thermostat switches. The caller sets ModulP (and a
// channel range), calls Init, shows the dialog and frees it.
#include <QDialog>
#include <string>

#include "configurator/hardware/core/ActuatorChannels.h"
#include "configurator/hardware/core/ModuleEditSnapshot.h"
#include "configurator/hardware/ui/ChannelFormFwd.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "platform/qt/GridEditors.h"

namespace hardware {

class TBinAktorF : public QDialog {
 public:
  TBinAktorF(ModuleDialogContext& ctx, QWidget* parent = nullptr);
  ~TBinAktorF() override;

  model::TPSModul* ModulP = nullptr;
  int MinChannel = -1, MaxChannel = -1;

  // Modus 1: module and object name read-only.
  void Init(int Modus, std::uint32_t ModID);

  // The status texts of the time inputs ($0B77); the name input's are the
  // channel form's.
  void timeInputCheck(int inputId, int state);

  // Handlers, public for the tests as the design's events.
  void AktChannelSEChange();
  void SteGridSelectCell(int column, int designRow);
  void DelBtnClick();
  void DelAllBtnClick();
  void ModNamEdtExit();
  void ObjNamEdtExit();
  void ObjDescrEdtExit();
  void AdressEdEnter();
  void InterfCBEnter();
  void ChangeAddrBtClick();
  void MakroBtnClick();
  void VisuBtClick();
  void ManageProfsBtClick();
  void HelpBtnClick();
  void OKBtnClick();
  void RolloZustCBChange();
  // The name check of ObjNamEdt.
  bool CheckObjName();
  // A Shelly device's IP address that is none is said at its field (false).
  bool CheckIPAddr();

  model::TPSObj* AktObj = nullptr;
  int AktDevIdx = 0, OldChannel = -1, ModulID = 0;
  int ActChannelFrom = 0, ActChannelTo = 0, ActChannelCnt = 0;
  int AktSteGridCol = 0, AktSteGridrOW = 1, AktRolloIdx = -1;
  std::string MrkModNam, MrkObjNam;
  bool Channelchanging = false;
  std::string helpKeyword() const;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  // The twin's differences.
  virtual ValueList valueList() const;
  // The address field's text for a stored channel address.
  virtual std::string shownAddress(const std::string& stored) const { return stored; }
  virtual void LoadChannel();
  virtual void SaveChannel();
  // After the module name and the channel are stored; false keeps the
  // dialog open.
  virtual bool finishOK() { return true; }
  virtual bool fs20Form() const { return false; }

  void ResetGrid();
  void RolloLoad();
  // The shown roller-shutter run times into the type information.
  void storeRollo();
  // SaveChannel's common part with the address to store.
  void saveView(const std::string& address);
  void status(const std::string& text);
  void setDesignRows(int rows);
  int designRows() const;
  // Stores the dialog as OK does; false when a check keeps it open.
  bool storeAll();

  ModuleDialogContext& ctx_;
  model::Project& p_;
  bool closing_ = false;
  ModuleEditSnapshot undo_;  // what Escape and the close box go back to

  QLabel *BezLb, *ModTypLb, *Image1, *ChannelBezLb, *InterfLb, *lbAddr, *lbIPAddr, *lbRollo;
  QWidget *ChannelPnl, *RolloPnl, *BinActorPn;
  QSpinBox *AktChannelSE, *GesLaufSE, *ZustLaufSE, *HeatProfSE, *CoolProfSE;
  QLineEdit *ModNamEdt, *ObjDescrEdt, *LocationEd, *edIPAddr;
  shell::TExtInpEdt* ObjNamEdt;
  QPlainTextEdit* Memo1;
  QComboBox *InterfCB, *ValCB, *TagCB, *RolloZustCB, *HeatActorCB, *CoolActorCB;
  TELVSpezInp* AdressEd;
  QPushButton *ChangeAddrBt, *SendAddrBt, *VisuBt, *DelBtn, *DelAllBtn, *MakroBtn, *ManageProfsBt, *OKBtn,
      *HelpBtn;
  QTableWidget* SteGrid;
  shell::TClockInpE *ClockEdt, *DauerEdt;
  QStatusBar* StatusBar;
  platform::qt::GridEditors* editors_;
  bool selecting_ = false;

 private:
  void buildForm();
  void bindEditors();
  void ValCBExit();
  void TagCBExit();
  // false when the time is refused: its editor stays open with the text.
  bool ClockEdtExit();
  bool DauerEdtExit();
  void fillHeating();
  void applyAccessLocks();
};

}  // namespace hardware

#pragma once
// "Sensoren HomeMatic": the channels of an analog sensor module, one at a
// time from the channel box: the bound object's names, location, note,
// interface and address, and its value ranges, each written, rewritten or
// deleted with its statements through the statement editor. The caller
// sets ModulP (and a channel range), calls Init, shows the dialog and
// frees it.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "configurator/hardware/core/ModuleEditSnapshot.h"
#include "configurator/hardware/ui/ChannelFormFwd.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"

namespace logic {
class TEditMakroF;
}

namespace hardware {

inline constexpr const char* kBadNumberMsg = "Ung\xFCltiges Zahlenformat in Spalte";

class TAnalogSensorF : public QDialog {
 public:
  TAnalogSensorF(ModuleDialogContext& ctx, QWidget* parent = nullptr);
  ~TAnalogSensorF() override;

  model::TPSModul* ModulP = nullptr;
  int MinChannel = -1, MaxChannel = -1;

  int Init(int Modus, std::uint32_t ModID);

  bool ChannelChange();
  void WorkAnwBtnClick();
  void NewRangeBtnClick();
  void DelRangeBtnClick();
  void OKBtnClick();
  void MakroBtnClick();
  void ChangeAddrBtClick();
  void InterfCBEnter();
  void ModNamEdtExit();
  void ObjNamEdtExit();

  // How the statement editor is shown (tests fill it by its model).
  std::function<int(logic::TEditMakroF&)> execEditor;

  model::TPSObj* AktObj = nullptr;
  int ModulID = 0, AktDevIdx = 0, AktSteGridCol = 0, AktSteGridRow = 1;
  std::string MrkObjNam, MrkModNam;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The notice shown every time the address field is entered.
  virtual void AdressEdEnter();
  // The FHZ member's differences.
  virtual void ShowChannel();
  virtual void SaveChannel();
  virtual void store();
  // The channel box's entry of a device; empty: no entry.
  virtual std::string channelEntry(const model::TDevice& dev, bool range) const;

 private:
  void buildForm();
  void applyAccessLocks();
  void sortRanges();
  // The range of the row into the editor's Wert1 and Wert2; false on a
  // number error (shown).
  bool editRange(int designRow);
  logic::TEditMakroF& editor();
  std::string cell(int designRow, int column) const;
  void setCell(int designRow, int column, const std::string& text);
  int designRows() const;
  void setDesignRows(int rows);
  void status(const std::string& text);

 protected:
  ModuleDialogContext& ctx_;
  model::Project& p_;
  std::unique_ptr<logic::TEditMakroF> editor_;
  bool stored_ = false;
  ModuleEditSnapshot undo_;  // what Escape and the close box go back to

  QLabel *BezLb, *ModTypLb, *Image1, *lbAddr, *InterfLb, *ValNameLb, *EinheitLb;
  QWidget* AnalogPn;
  QLineEdit *ModNamEdt, *ObjDescrEdt, *LocationEd, *AdressEd, *FloatInpFrom, *FloatInpTo;
  shell::TExtInpEdt* ObjNamEdt;
  QPlainTextEdit* Memo1;
  QComboBox *ChannelCB, *InterfCB;
  QTableWidget* SteGrid;
  QPushButton *ChangeAddrBt, *NewRangeBtn, *WorkAnwBtn, *DelRangeBtn, *MakroBtn, *VisuBt, *OKBtn, *HelpBtn;
  QStatusBar* StatusBar;
};

}  // namespace hardware

#pragma once
// "Tast/Schaltsensoren": the keys of an FS20 or EnOcean switch sensor
// module, one grid row per channel with its macro and its address (FS20
// notation, or the EnOcean sender), the shown channel's names, location
// and note, the key assignment, and the learning of the keys' addresses
// through the FHZ programs or an EnOcean gateway, row after row. The
// caller sets ModulP, calls Init, shows the dialog and frees it.
#include <QDialog>
#include <memory>
#include <string>

#include "configurator/hardware/core/FhzLearning.h"
#include "configurator/hardware/core/ModuleEditSnapshot.h"
#include "configurator/hardware/core/SensorTexts.h"
#include "configurator/hardware/ui/ChannelFormFwd.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"

class QButtonGroup;
class QGroupBox;

namespace hardware {

inline constexpr const char* kWaitForKeyText =
    "Warte auf Adresse\rBitte bet\xE4tigen Sie die entsprechende Taste des Moduls";

class TBinSensorFS20F : public QDialog {
 public:
  TBinSensorFS20F(ModuleDialogContext& ctx, QWidget* parent = nullptr);
  ~TBinSensorFS20F() override;

  model::TPSModul* ModulP = nullptr;
  int MinChannel = -1, MaxChannel = -1;

  void Init(int Modus, std::uint32_t ModID);

  // Handlers, public for the tests as the design's events.
  void SteGridSelectCell(int column, int designRow);
  bool ChannelSwitch();
  void RCModeRGClick(int value);
  void DelAllAddrBtClick();
  void InterfCBChange();
  void RecAdrBtClick();
  void WorkMakroClick();
  void SelectMakroBtnClick();
  void DelMakroBtnClick();
  void VisuBtClick();
  void OKBtnClick();
  void ModNamEdtExit();
  void ObjNamEdtExit();
  void ObjDescrEdtExit();
  void InterfCBEnter();
  void AdressEditCBClick();
  void AdrInpExit();
  bool CheckObjName();

  model::TPSObj* AktObj = nullptr;
  int ModulID = 0, AktDevIdx = 0, AktModulBtns = 0, NewChannel = 0, OldChannel = -1;
  int ActChannelFrom = 0, ActChannelTo = 0;
  int AktSteGridCol = 0, AktSteGridrOW = 1;
  bool Initialisation = false, IsFS20 = true, IsEnOcean = false, EnoConfig = false;
  std::string MrkObjNam, MrkModNam;
  FhzLearning learning;

 protected:
  void done(int result) override;
  void reject() override;
  // The interface box's entry and the name, description and address fields'
  // exits.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildForm();
  void ShowChannel();
  void SaveChannel();
  void setUpRows();
  void FillGrid();
  void writeBackAll();
  void FormClose();
  void status(const std::string& text);
  int keyAssignment() const;
  void setKeyAssignment(int value);
  int designRows() const;
  std::string cell(int designRow, int column) const;
  void setCell(int designRow, int column, const std::string& text);
  void selectRow(int designRow, int column);
  void applyAccessLocks();

  ModuleDialogContext& ctx_;
  model::Project& p_;
  bool closed_ = false, selecting_ = false;
  ModuleEditSnapshot undo_;  // what Escape and the close box go back to
  std::string enoGateway_;   // put into learning configuration

  QLabel *BezLb, *ModTypLb, *Image1;
  QWidget *PicturePn, *pnEnoConfig;
  QLineEdit *ModNamEdt, *ObjDescrEdt, *LocationEd;
  shell::TExtInpEdt* ObjNamEdt;
  QPlainTextEdit* Memo1;
  QComboBox* InterfCB;
  QGroupBox* RCModeRG;
  QButtonGroup* rcGroup_;
  QTableWidget* SteGrid;
  QCheckBox* AdressEditCB;
  TELVSpezInp* AdrInp;
  QLineEdit* EnoAdrInp;  // an EnOcean sender's address, edited as stored
  QPushButton *WorkMakro, *SelectMakroBtn, *DelMakroBtn, *RecAdrBt, *DelAllAddrBt, *VisuBt, *OKBtn, *HelpBtn;
  QStatusBar* StatusBar;
};

}  // namespace hardware

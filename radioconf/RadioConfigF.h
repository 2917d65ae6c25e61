#pragma once
// The tool's one window: the log level and the list of BidCoS interfaces
// of "bidcos.conf", with an edit panel for one interface.
#include <QMainWindow>

#include "radioconf/core/ServiceConfig.h"
#include "radioconf/core/ServiceFiles.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace platform {
class UserPort;
}

namespace radioconf {

class TInfoF;

class TRadioConfigF : public QMainWindow {
  Q_OBJECT

 public:
  explicit TRadioConfigF(platform::UserPort& port, QWidget* parent = nullptr);

  // What the window holds; Changed is true while an interface is edited.
  const ServiceConfig& config() const { return config_; }
  std::string ProgramDataPath;
  bool Changed = false;

  static std::string GetCommonAppDataFolder();

 public slots:
  void InterfacesLBClick();
  void NewBtClick();
  void DeleteBtClick();
  void SaveBtClick();
  void CancelBtClick();
  void CloseBtClick();
  void CancelAllBtClick();
  void CloseWithoutSaveMpClick();
  void InfoMpClick();
  void InterfaceTypeCBChange();
  void AESActiveCBClick();
  void Label6DblClick();

  void InterfaceTypeCBEnter() { BeginInterfaceEdit(); }
  void DescrEdEnter() { BeginInterfaceEdit(); }
  void SerialNoEdEnter() { BeginInterfaceEdit(); }
  void IPAddressEdEnter() { BeginInterfaceEdit(); }
  void AESKeyEdEnter() { BeginInterfaceEdit(); }
  void AESActiveCBMouseUp() { BeginInterfaceEdit(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void FormCreate();
  void ReadServiceConfig();
  void ClearInterfaceFields();
  void BeginInterfaceEdit();
  void EndInterfaceEdit();
  void setViewControlsEnabled(bool enabled);
  void setIpAddressEnabled(bool enabled);
  // Rebuilds the list box from the model and selects row (-1: none).
  void showList(int row);
  int selectedRow() const;
  InterfaceObj interfaceFromControls() const;

  platform::UserPort& port_;
  ServiceConfig config_;
  ServicePaths paths_;
  bool readRefused_ = false;  // the file is there but could not be read
  bool filling_ = false;      // the list is being rebuilt, not clicked
  TInfoF* infoF_ = nullptr;

  QComboBox* LogLevelCB = nullptr;
  QLabel* LogFileLb = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* DataPathLb = nullptr;
  QListWidget* InterfacesLB = nullptr;
  QPushButton* NewBt = nullptr;
  QPushButton* DeleteBt = nullptr;
  QWidget* DataPn = nullptr;
  QComboBox* InterfaceTypeCB = nullptr;
  QLineEdit* DescrEd = nullptr;
  QLineEdit* SerialNoEd = nullptr;
  QLineEdit* IPAddressEd = nullptr;
  QLabel* IPAddressLb = nullptr;
  QLineEdit* AESKeyEd = nullptr;
  QCheckBox* AESActiveCB = nullptr;
  QPushButton* SaveBt = nullptr;
  QPushButton* CancelBt = nullptr;
  QPushButton* CloseBt = nullptr;
  QPushButton* CancelAllBt = nullptr;
};

}  // namespace radioconf

#pragma once
// The tool's one window: the log level and the list of BidCoS interfaces
// of "bidcos.conf", with an edit panel for one interface. It shows what its
// presenter (radioconf/core/RadioConfPresenter.h) holds and forwards the
// user's acts to it.
#include <QMainWindow>

#include "radioconf/core/RadioConfPresenter.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QGroupBox;

namespace platform {
class UserPort;
}

namespace radioconf {

class TInfoF;

class TRadioConfigF : public QMainWindow {
  Q_OBJECT

 public:
  explicit TRadioConfigF(platform::UserPort& port, QWidget* parent = nullptr);

  const RadioConfPresenter& presenter() const { return presenter_; }
  const ServiceConfig& config() const { return presenter_.config(); }
  std::string ProgramDataPath;
  // An interface is being edited.
  bool changed() const { return presenter_.editing(); }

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
  void InterfacesCaptionDblClick();
  void BeginInterfaceEdit();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  // Shows the presenter's state: list, selection, panel, usable controls.
  void showState();
  void showPanel(const InterfaceObj& item);
  void setIpAddressEnabled(bool enabled);
  InterfaceObj interfaceFromControls() const;
  // Ends the program without writing when the presenter agrees.
  void endWithoutSaving();

  RadioConfPresenter presenter_;
  bool filling_ = false;  // the list is being rebuilt, not clicked
  bool ending_ = false;   // the program ends as the user asked
  TInfoF* infoF_ = nullptr;

  QComboBox* LogLevelCB = nullptr;
  QLabel* LogFileLb = nullptr;
  QLabel* InterfacesCaptionLb = nullptr;
  QLabel* DataPathLb = nullptr;
  QListWidget* InterfacesLB = nullptr;
  QPushButton* NewBt = nullptr;
  QPushButton* DeleteBt = nullptr;
  QGroupBox* DataPn = nullptr;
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

#pragma once
// "Hardware   -   Zentrale und Gateways": where the engine runs, how this
// program reaches the central unit and the gateways, and the program's
// only door to the communication library (registrations and events).
#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configurator/hardware/core/CommLib.h"
#include "configurator/hardware/core/GatewayList.h"
#include "configurator/hardware/core/InterfaceLinks.h"
#include "configurator/hardware/core/LightGateways.h"
#include "configurator/hardware/ui/ChannelFormFwd.h"
#include "configurator/hardware/ui/HdwWindowParts.h"
#include "configurator/model/Project.h"
#include "platform/TimeSource.h"
#include "platform/UserPort.h"
#include "platform/WindowMessages.h"

class QTabWidget;

namespace hardware {

class THdwInterfacesF : public QDialog {
 public:
  // lib: the loaded library (entries may be empty); libraryFound false
  // closes the window at once, as a missing library file does. parts may
  // be null.
  THdwInterfacesF(model::Project& p, platform::UserPort& port, CommLib& lib, HdwWindowParts* parts = nullptr,
                  const platform::TimeSource* clock = nullptr, QWidget* parent = nullptr);
  ~THdwInterfacesF() override;

  InterfaceLinks& links() { return *links_; }
  GatewayClient& client() { return client_; }
  void DisconnectInterfaces() { links_->DisconnectInterfaces(); }
  void SetFHZComPort();
  bool StartFHZ2000Service() { return parts_ && parts_->StartFHZ2000Service(); }
  bool StartFHZ1xxxService() { return parts_ && parts_->StartFHZ1xxxService(); }
  int centTypeCount() const { return kFormCentralTypes; }
  // The control program with the central unit's and the engine's address
  // from the fields.
  void StartTaskrunnerWin();

  // The local IPv4 addresses (default: QNetworkInterface).
  void setLocalAddresses(std::function<std::vector<std::string>()> addresses) {
    localAddresses_ = std::move(addresses);
  }
  void setHelp(std::function<void(const std::string&)> help);

  static constexpr int kFormCentralTypes = 4;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  QWidget* buildCentralPage();
  QWidget* buildGatewayPage();
  QWidget* buildOwnIPPage();

  void FormShow();
  // false: the window stays open on the page of the bad field.
  bool FormClose();
  void OKBtClick();
  bool ApplyConnectionFields();
  bool applyThermostat();
  void CentTypeCBChange();
  void CentIPEdExit();
  void HostIPsClickCheck(int row);
  void TestCentConnectBtClick();
  void setEnginePlace(bool onCentral);
  void setPathFields(const std::string& type);
  std::string selectedType() const;
  // IPTaskR as the connection fields give it (EngineAddressOf).
  std::string engineAddress() const;

  void fillGatewayBox();
  int selectedGateway() const;
  void InterfTypCBChange();
  void NewBtClick();
  void EditBtClick();
  void EditOkBtClick();
  void closeEditPanel();
  void DeleteBtClick();
  void InterfLBClick();
  void TestConnectBtClick();
  void SetInterfaceToDevsBtClick();
  void PHGetUserkeyClick();
  void lbHueHintsDblClick();
  void APIOkBtClick();

  model::Project& p_;
  platform::UserPort& port_;
  CommLib& lib_;
  HdwWindowParts* parts_;
  const platform::TimeSource& clock_;
  std::unique_ptr<InterfaceLinks> links_;
  GatewayClient client_;
  std::unique_ptr<platform::FunctionReceiver> receiver_;
  std::function<std::vector<std::string>()> localAddresses_;
  std::function<void(const std::string&)> help_;

  bool ExecOnPCWarned = false;
  std::string MemIP;
  EditMode editMode_ = EditMode::None;
  int editIdx_ = -1;
  std::string pairedKey_;  // paired while a new entry is entered

  QTabWidget* PageControl = nullptr;
  QWidget *CentPg = nullptr, *BidCosPg = nullptr, *InterfacePg = nullptr, *FHZPg = nullptr,
          *OwnIPPg = nullptr;
  QLineEdit *CentIPEd = nullptr, *CentPortEd = nullptr, *IPTaskREd = nullptr, *edPathHistory = nullptr,
            *edPathWritefile = nullptr, *kvarMaxTempEd = nullptr, *kvarMinTempEd = nullptr,
            *kvarManTempDurationEd = nullptr;
  QLabel *PortCentLb = nullptr, *IPTaskRLb = nullptr;
  QComboBox* CentTypeCB = nullptr;
  QWidget *pnFile = nullptr, *CentPn = nullptr, *PCPn = nullptr, *BottomPn = nullptr;
  QGroupBox* kvarPn = nullptr;
  QPushButton *TestCentConnectBt = nullptr, *CtlTaskrunnerBt = nullptr, *OKBt = nullptr, *HelpBt = nullptr;

  QListWidget* InterfLB = nullptr;
  QPushButton *NewBt = nullptr, *EditBt = nullptr, *DeleteBt = nullptr, *TestConnectBt = nullptr,
              *btEnoConfig = nullptr, *SetInterfaceToDevsBt = nullptr, *EditOkBt = nullptr,
              *EditCancelBt = nullptr, *PHGetUserkey = nullptr, *APIOkBt = nullptr, *APICancelBt = nullptr;
  QGroupBox* EditPn = nullptr;
  QLineEdit *InterfNameEd = nullptr, *InterfDescrEd = nullptr, *InterfIPEd = nullptr, *InterfPortEd = nullptr,
            *edAPIKey = nullptr;
  QComboBox* InterfTypCB = nullptr;
  QWidget *pnGatewayCCU = nullptr, *pnGatewayPH = nullptr, *pnAPI = nullptr;
  QLabel* lbHueHints = nullptr;

  QListWidget* HostIPs = nullptr;
  QLabel *IPAddrPCLb = nullptr, *IPPortOwnLb = nullptr;
  QLineEdit *IPPortOwnEd = nullptr, *NewIPAdrEd = nullptr;
  QWidget* NewIPPn = nullptr;
  QPushButton* NewIPBt = nullptr;
};

}  // namespace hardware

#pragma once
// The product updater's window: installed and offered versions of the
// product, the visualisation client, the control program and the module
// tables, and "Update starten".
#include <QMainWindow>
#include <string>

#include "updaters/core/HttpTransfer.h"
#include "updaters/core/ProductLine.h"
#include "updaters/core/ProductOffer.h"
#include "updaters/core/UpdaterSettings.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QWidget;

namespace platform {
class UserPort;
}

namespace updaters::tk {

class TOVTKUpdateMainF : public QMainWindow {
  Q_OBJECT

 public:
  // argument: the command line's field list; programFolder: the updater's
  // folder with a trailing '/'.
  TOVTKUpdateMainF(platform::UserPort& port, const std::string& argument, const std::string& programFolder,
                   QWidget* parent = nullptr);

  // Close as soon as shown: nothing to offer, or an automatic start that
  // must stay silent.
  bool CancelPgm = false;
  // How long each program may take to end before the update is given up.
  int programEndLimitMs = 30000;

 public slots:
  void UpdateBtClick();
  void UpdateTKCBClick();
  void UpdateMODCBClick();
  void SpecUpdatesBtClick();
  void InfoLinkLbClick();
  void UpdateSeiteLbClick();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls();
  void FormCreate(const std::string& argument);
  bool FetchInfoPage();
  void showOffer();
  void RunProductUpdate();
  bool downloadSigned(const std::string& url, const std::string& path, std::string* reason);
  void updateSpecButton();
  void error(const QString& text);

  platform::UserPort& port_;
  HttpTransfer http_;
  UpdaterSettings settings_;
  ProductCommand command_;
  ProductOffer offer_;
  std::string ActInternetInfo, TempDir, PgmDir, AppName, RegKey, GlobalParams, CurRelease, InfoLink;
  std::string installed_[kItemCount];
  bool NoUpdateHint = false;
  bool Loading = false;

  QLabel* MsgLb = nullptr;
  QLabel* OVVersionLb = nullptr;
  QLabel* instLb_[kItemCount] = {};
  QLabel* availLb_[kItemCount] = {};
  QLabel* sizeLb_[kItemCount] = {};
  QCheckBox* UpdateTKCB = nullptr;
  QCheckBox* UpdateMODCB = nullptr;
  QLabel* InfoLinkLb = nullptr;
  QProgressBar* Gauge = nullptr;
  QLabel* MsgOKPn = nullptr;
  QPushButton* UpdateBt = nullptr;
  QPushButton* SpecUpdatesBt = nullptr;
  QListWidget* SpecUpdateLB = nullptr;
  QCheckBox* NoUpdateHintCB = nullptr;
  QWidget* DownloadPn = nullptr;
  QLabel* UpdateSeiteLb = nullptr;
  QLabel* lbVersion = nullptr;
  QPushButton* CloseBt = nullptr;
};

}  // namespace updaters::tk

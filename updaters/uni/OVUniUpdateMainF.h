#pragma once
// The generic updater's window: one program's installed and offered version
// and size, and "Update starten".
#include <QLocale>
#include <QMainWindow>
#include <string>
#include <vector>

#include "updaters/core/GenericPage.h"
#include "updaters/core/HttpTransfer.h"
#include "updaters/core/UpdaterSettings.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace platform {
class UserPort;
}

namespace updaters::uni {

class TOVTKUpdateMainF : public QMainWindow {
  Q_OBJECT

 public:
  // arguments: the command line without the program; programFolder with a
  // trailing '/'; locale: the program's locale, which picks the language.
  TOVTKUpdateMainF(platform::UserPort& port, const std::vector<std::string>& arguments,
                   const std::string& programFolder, const QLocale& locale, QWidget* parent = nullptr);

  // The start failed for want of arguments: close once shown.
  bool closeAtOnce() const;

 public slots:
  void UpdateBtClick();
  void CloseBtClick() { close(); }
  void UpdateSeiteLbClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void FormCreate(const std::vector<std::string>& arguments);
  bool FetchInfoPage(const std::string& path);
  std::string ReadRegistryVersion(const std::string& root, const std::string& key, const std::string& value);
  void RunSingleUpdate();

  platform::UserPort& port_;
  HttpTransfer http_;
  UpdaterSettings settings_;
  const GenericTexts& texts_;
  std::string ActInternetInfo, TempDir, PgmDir, UpdateLink, UpdateFile, ApplicationName;
  std::int32_t Size = 0;
  bool Loading = false;

  QLabel* InfoLb = nullptr;
  QLabel* VersionLb = nullptr;
  QLabel* TxtCurVersionLb = nullptr;
  QLabel* TxtAvailVersionLb = nullptr;
  QLabel* TxtSizeLb = nullptr;
  QWidget* Panel1 = nullptr;
  QLabel* PgmNameLb = nullptr;
  QLabel* ActVersLb = nullptr;
  QLabel* NewVersLb = nullptr;
  QLabel* SizeLb = nullptr;
  QProgressBar* Gauge = nullptr;
  QLabel* MsgOKPn = nullptr;
  QWidget* DownloadPn = nullptr;
  QLabel* NoConnectionLb = nullptr;
  QLabel* UpdateSeiteLb = nullptr;
  QPushButton* UpdateBt = nullptr;
  QPushButton* CloseBt = nullptr;
};

}  // namespace updaters::uni

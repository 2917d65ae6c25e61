/*
 * Declares a window that is both the user's surface and the TransferHost its own transfer object
 * reports to. A slot acts on the engine control or the transfer; while a transfer runs, it calls
 * back into the window for log lines, tab changes, busy marks and the state display. The form
 * object sits between the two sides: syncForm fills it from the controls, and syncFilesBack
 * returns the file fields.
 */
#pragma once
// TaskrunnerWin's main window: state and engine control, the program file,
// the connection settings, the message log with its script console, the
// web project and the SSH transfer, over centralctl_core.
#include <QMainWindow>
#include <QString>
#include <chrono>
#include <memory>
#include <string>

#include "centralctl/core/CtrlTransfer.h"
#include "centralctl/core/EngineControl.h"

// Forward declarations suffice for the pointers below; a source file that uses the widgets
// includes their Qt headers itself.
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace platform {
class UserPort;
}

namespace centralctl {

class TInfoF;

// QMainWindow has to stay the first base: Qt's meta-object compiler expects the QObject-derived
// class at the front of the list.
class TCtrlMainF : public QMainWindow, public TransferHost {
  Q_OBJECT

 public:
  // commandLine: the program's first argument, or empty. endpoints: the
  // ports of the central's servers (the address comes from the settings).
  TCtrlMainF(platform::UserPort& port, const std::string& commandLine, const CentralEndpoints& endpoints = {},
             QWidget* parent = nullptr);
  ~TCtrlMainF() override;

  // CtrlRuntime.
  int mode = 0;
  bool watchState_ = false;
  int watchTicks = 0;
  bool noticeShown = true;
  bool firstShow = true;
  int centralType = 0;
  std::string topm;
  EngineControl& control() { return *control_; }
  CtrlTransfer& transfer() { return *transfer_; }

  // TransferHost
  // A box of UTF-8 text.
  void box(Kind kind, const std::string& text);
  void log(const std::string& line) override;
  void showTab(int index) override;
  // TransferWebSites compares the result with 4 and leaves out its closing box when that tab is
  // already in front.
  int activeTab() const override;
  // Must set a state, not count calls: RunCommandLineTransfer switches busy on twice and off once
  // on its normal way out.
  void busy(bool on) override;
  // Calls are not balanced. When the connection check fails inside TransferConnectionConfig, "off"
  // arrives twice in a row, so a repeated "off" must do no harm.
  void waitCursor(bool on) override;
  void showState() override;
  void setWebMessage(const std::string& text) override;
  void recordCurrentExecFile(const std::string& name) override;
  void watchState() override;

 public slots:
  void ActualBtClick();
  void StartEngineBtClick();
  void EndEngineBtClick();
  void ResetEngineBtClick();
  void TransferAndResetExecBtClick();
  void ResetTimeCtrlClick();
  void TransferBtClick();
  void SelectDirBtClick();
  void TransFileBtClick();
  void CrtCtlCfgFileBtClick();
  void VersionBtClick();
  void WebServBtClick();
  void TransferWebSitesBtClick();
  void ExecBtClick();
  void MsgMemoDblClick();
  void OverwriteBoxClick();
  void cbShowPasswClick();
  void Info1Click();
  void Timer1Timer();
  void Timer2Timer();
  void TimeoutCheckTimer();
  void SettingsSheetExit();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // By Qt's rule, returning true swallows the event before the watched object sees it.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildControls();
  void FormCreate();
  void LoadCtrlSettings();
  void saveSettings();
  // The controls into the transfer's form, and the files back.
  void syncForm();
  // Needed because RunCommandLineTransfer writes the folder and file name of the command line into
  // the form.
  void syncFilesBack();
  std::string text(const QLineEdit* edit) const;

  // Held by reference, so the port has to outlive the window.
  platform::UserPort& port_;
  std::string commandLine_;
  std::unique_ptr<EngineControl> control_;
  // Declared after control_ and therefore destroyed before it, as the transfer's methods call the
  // engine control.
  std::unique_ptr<CtrlTransfer> transfer_;
  std::chrono::steady_clock::time_point startTime_;
  bool waitCursor_ = false;
  int tabBeforeLeave_ = 0;
  TInfoF* infoF_ = nullptr;

  QTabWidget* PageControl = nullptr;
  QLabel* StatePn = nullptr;
  QPushButton *ActualBt = nullptr, *StartEngineBt = nullptr, *EndEngineBt = nullptr, *ResetEngineBt = nullptr,
              *TransferAndResetExecBt = nullptr, *ResetTimeCtrl = nullptr;
  QWidget* Progressbar = nullptr;
  QProgressBar* ProgBar = nullptr;
  QLineEdit *PathKEXFileEd = nullptr, *TransFileKEXEd = nullptr, *IPTaskrnEd = nullptr,
            *PortTaskrnEd = nullptr, *WebServerEd = nullptr, *edSSHPassw = nullptr;
  QPushButton *SelectDirBt = nullptr, *TransFileBt = nullptr, *TransferBt = nullptr,
              *CrtCtlCfgFileBt = nullptr, *VersionBt = nullptr, *WebServBt = nullptr,
              *TransferWebSitesBt = nullptr, *ExecBt = nullptr;
  QCheckBox *DelObjTimeTabs = nullptr, *DelPSimTimeTabs = nullptr, *DelMacroTimeTabs = nullptr,
            *cbAutoWebTransfer = nullptr, *cbMethodSSH = nullptr, *cbShowPassw = nullptr;
  QLabel *VersionLb = nullptr, *SerNoCentLb = nullptr, *WebTransferMsgLb = nullptr, *lbSSHPassw = nullptr;
  QPlainTextEdit* MsgMemo = nullptr;
  QTimer *Timer1 = nullptr, *Timer2 = nullptr, *TimeoutCheck = nullptr;
};

}  // namespace centralctl

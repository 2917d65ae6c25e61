#pragma once
// The configuration program's main window: a narrow bar with the tool bar,
// the project name, the engine panel, the status bar and the main menu.
// Its events go to the shell's core (shell::Shell); it shows what the core
// tells it through MainView.
#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <functional>
#include <memory>

#include "configurator/shell/EinstellF.h"
#include "configurator/shell/MsgListF.h"
#include "configurator/shell/controls/CancelF.h"
#include "configurator/shell/controls/ShowMesF.h"
#include "configurator/shell/core/CompileCommand.h"
#include "configurator/shell/core/RunOnPC.h"
#include "configurator/shell/core/Seams.h"
#include "configurator/shell/core/Shell.h"
#include "help/ProgramHelp.h"

namespace shell {

// A conversion error of the program's own ("EConvertError").
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The class name of e as AppException names it: the last part of its
// type's name.
std::string exceptionClassName(const std::exception& e);

class TMainF : public QMainWindow, public MainView {
  Q_OBJECT

 public:
  TMainF(model::Project& project, ShellParts parts, QWidget* parent = nullptr);
  ~TMainF() override;

  Shell& shell() { return *shell_; }
  void setMessageList(TMsgListF* list) { msgList_ = list; }
  // The help that openHelp opens (none: openHelp does nothing).
  void setHelp(help::ProgramHelp* help) { help_ = help; }
  // The settings window; its commands show once it is set.
  void setSettingsWindow(TEinstellF* settings);
  // The progress window of long waits and the message window.
  void setWaitWindows(TCancelF* cancel, TShowMesF* showMes) {
    cancel_ = cancel;
    showMes_ = showMes;
  }

  // Runs f; an exception that escapes it goes to AppException.
  void guarded(const std::function<void()>& f);
  // An exception that escaped an event handler of any window.
  void applicationException(const std::exception& e);

  QToolBar* ToolBar1;
  QToolButton *NewBtn, *OpenTBtn, *SaveBtn, *ViewBtn, *WizardBt, *EndTRBt, *RunTBtn, *MsgListBtn,
      *ModulAuswBtn, *EinstellBtn, *HdwTBtn, *Hdw2Btn, *HelpTBtn;
  QFrame* Panel1 = nullptr;
  QLabel* ProjNamLb;
  QLabel* ActivePn;
  QStatusBar* StatusBar = nullptr;
  QLabel *StatusPanel0 = nullptr, *StatusPanel1 = nullptr;
  QTimer* ATimer;
  QMenu *ProjectHM, *ExecuteHM, *ConfigHM, *Hilfe1;
  QAction *MessagesHM, *Neu1, *ffnen1, *Speichern1, *Speichernunter1, *QuickSaveMp, *Drucken1, *Sicherheit1,
      *UpdateMp, *UserMp, *ProjectPasswMp, *EndApp, *ImportMp, *Visualisierung1, *CompileMM, *WizardMp,
      *Modulauswahl1, *Einstellungen1, *Anwesenheitssimulation1, *MenHdw, *ConnectWizardMp, *HelpFileMP,
      *Info1, *mpUpdateHints;

  // MainView.
  void setStatusText(const std::string& text) override;
  void showProjectName(const std::string& name) override;
  void setTimer(bool enabled, int intervalMs) override;
  bool helpAvailable() const override { return help_ && help_->available(); }
  void hideHelpItem() override { HelpFileMP->setVisible(false); }
  void enableAfterStart() override;
  void enableRunModeControls(bool enabled) override;
  void applyAccessMask(std::int32_t mask) override;
  void showEngineActive() override;
  void setWizardCaption(const std::string& caption) override;
  void showReleaseNotes() override;
  void openHelp(const std::string& keyword) override;
  void beep() override;
  void geometry(int& top, int& left, int& width, int& height, int& screenW, int& screenH) const override;
  void moveTo(int top, int left) override { move(left, top); }
  void closeSettingsWindow() override;
  void fillObjectList() override;
  void initSettingsWindow() override;
  bool askProjectPassword(std::string& passw) override;
  void placeMessageList(int top, int left, int width, int height) override;
  void messageListGeometry(int& top, int& left, int& width, int& height) const override;

 public slots:
  void ATimerTimer();
  void Sicherheit1Click();
  void Panel1DblClick();
  void MessagesHMClick();
  void Info1Click();
  void mpUpdateHintsClick();
  void RunTBtnClick();
  void WizardBtClick();
  void EndTRBtClick();
  void RunTransfer();
  void Visualisierung1Click();
  void UpdateMpClick();
  void ConnectWizardMpClick();
  void Einstellungen1Click();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  help::ProgramHelp* help_ = nullptr;
  QToolButton* toolButton(const char* name, const QString& hint);
  QAction* item(QMenu* menu, const char* name, const QString& caption);
  void onClick(QToolButton* b, void (TMainF::*handler)());
  void onClick(QAction* a, void (TMainF::*handler)());
  void onClick(QToolButton* b, const std::function<void()>& f);
  void onClick(QAction* a, const std::function<void()>& f);

  CompileParts compileParts();
  RunParts runParts();
  void showEngine(bool active);
  void fitToolBar();
  void StartUpdater(char source);

  model::Project& project_;
  ShellParts parts_;
  std::unique_ptr<Shell> shell_;
  QPointer<TMsgListF> msgList_;
  QPointer<TEinstellF> settings_;
  QPointer<TCancelF> cancel_;
  QPointer<TShowMesF> showMes_;
};

}  // namespace shell

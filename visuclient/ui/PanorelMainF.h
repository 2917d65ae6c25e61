#pragma once
// Panorel's main window: the connection's name, the tool bar, the list of
// the running program's views (or of the connections), "&Anzeigen", the
// status bar, the menus and the two timers that drive the connection.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <memory>

#include "platform/WindowMessages.h"
#include "platform/qt/QtUserPort.h"
#include "visuclient/core/Connection.h"
#include "visuclient/core/SpeechOutput.h"
#include "visuclient/ui/ViewInput.h"

namespace shell {
class TShowMesF;
}

namespace visu {

class TConListF;
class TConnectF;
class TInfoF;
class TSpeechDefF;
class PushedRecordsWindow;
class ViewWindows;
class ClientLightDialogs;

class TPanorelMainF : public QMainWindow, public ConnectionHost, public InputServices {
  Q_OBJECT

 public:
  struct Options {
    std::string ProgramDir;   // with a trailing '/'
    std::string StartIP;      // the first argument
    std::string LibraryPath;  // empty: found in the program folder
    // The voice of the speech form (tests pass a recording one).
    SpeechOutput::VoiceFactory Voices;
    // The clock of the connection (milliseconds).
    PanorelConnection::Clock Clock;
    // Date and time of the thermostat dialogs.
    std::function<QDateTime()> DateTime;
    // The program's help has pages: "&Hilfetexte" is shown.
    bool HelpAvailable = false;
  };
  TPanorelMainF(platform::UserPort& port, Options options, QWidget* parent = nullptr);
  ~TPanorelMainF() override;
  // false: the library is missing or broken; the box has been shown and
  // the program ends.
  bool libraryReady() const { return link_ != nullptr; }

  PanorelConnection& connection() { return *conn_; }
  ClientSettings& settings() { return settings_; }
  ConnectionList& connections() { return connections_; }
  VisuModel& model() { return model_; }
  SpeechOutput& speech() { return *speech_; }

  QLabel* CurConLb = nullptr;
  QToolButton* ConnectBt = nullptr;
  QToolButton* ConfigtBt = nullptr;
  QToolButton* HelpBt = nullptr;
  QListWidget* ViewBox = nullptr;
  QPushButton* ActionBt = nullptr;
  QLabel* StatusPanel = nullptr;
  QTimer* UpdateVisuTimer = nullptr;
  QTimer* TestAliveTimer = nullptr;
  QAction* HelpFileMP = nullptr;
  QAction* ConnectionlistMp = nullptr;
  QAction* SettingsMP = nullptr;
  shell::TShowMesF* ShowMesF = nullptr;

  // ConnectionHost
  void setStatus(const std::string& text) override;
  void repaint() override { QMainWindow::repaint(); }
  void beep() override;
  void showList(const std::vector<std::string>& entries) override;
  void setActionText(const std::string& text) override;
  void setConnectHint(const std::string& hint) override;
  void setCurrentConnection(const std::string& name) override;
  void setUpdateTimer(bool enabled, int intervalMs) override;
  bool runLogin(CheckSignon& signon) override;
  void closeMainWindow() override;
  bool viewWindowOpen(int index) override;
  void openViewWindow(int index, bool inputOK, bool fullScreen) override;
  void raiseViewWindow(int index, bool fullScreen) override;
  void hideViewWindow(int index) override;
  void closeViewWindows() override;
  std::optional<ViewPlacement> viewWindowPlacement(int index) override;
  void showObject(TPSObj& obj) override;
  bool dialogRunning() override;
  ViewWindows& viewWindows() { return *views_; }
  ClientLightDialogs& lightDialogs() { return *lightDialogs_; }

  // InputServices
  std::optional<std::string> command(int code, const std::string& request) override;
  void loadAllObjects() override;
  void openView(const std::string& name) override;
  void bringMainToFront() override;
  platform::UserPort& port() override { return port_; }
  std::int64_t nowMs() override { return clock_(); }
  QDateTime now() override { return dateTime_ ? dateTime_() : QDateTime::currentDateTime(); }

 signals:
  // The library's callback server holds pushed records (message 1134).
  void InputListNotified(std::intptr_t lParam);

 public slots:
  void ActionBtClick();
  void showConnectState();
  void ConnectMpClick();
  void ConnectionMPClick();
  void ConnectionlistMpClick();
  void OptionMPClick();
  void SettingsMPClick();
  void DefTextToSpeechClick();
  void PgmInfoMpClick();
  void HelpFileMPClick();
  void InfoMPClick();
  void UpdateMpClick();
  void TextToSpeech(const std::string& text) { speech_->TextToSpeech(text); }
  // Message 1134: empties the library's input list.
  void WMInputList();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void buildMenus();
  void FormCreate(const Options& options);

  platform::UserPort& port_;
  ClientSettings settings_;
  ConnectionList connections_;
  VisuModel model_;
  VelmlibLibrary library_;
  std::unique_ptr<EngineLink> link_;
  std::unique_ptr<PanorelConnection> conn_;
  std::unique_ptr<SpeechOutput> speech_;
  TSpeechDefF* speechForm_ = nullptr;
  // The long-lived dialogs, top-level windows of their own.
  std::unique_ptr<TInfoF> infoF_;
  std::unique_ptr<TConnectF> connectF_;
  std::unique_ptr<TConListF> conListF_;
  std::unique_ptr<ClientLightDialogs> lightDialogs_;
  std::unique_ptr<ViewWindows> views_;  // before the model goes
  PanorelConnection::Clock clock_;
  std::function<QDateTime()> dateTime_;
  std::unique_ptr<PushedRecordsWindow> pushed_;
  platform::FunctionReceiver receiver_;
  bool ended_ = false;
};

}  // namespace visu

#pragma once
// The client's connection with the engine: sign-on into a slot (with the
// user log-on), the view list, loading and opening views, sending changed
// values, the slot check, the pause rule, recovery and sign-off. Widget
// free: the main window is a ConnectionHost, time an injected clock, every
// wait a wait of the user port (so pushes and paints go on).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/UserPort.h"
#include "visuclient/core/ClientFiles.h"
#include "visuclient/core/ClientSettings.h"
#include "visuclient/core/EngineLink.h"
#include "visuclient/core/UserSignOn.h"
#include "visuclient/model/VisuModel.h"

namespace visu {

inline constexpr const char* kTooManyClients =
    "Es sind zuviele Visualisierungs-Ger\xE4te aktiv, eine neue Visualisierung kann nicht ge\xF6"
    "ffnet werden.";
inline constexpr const char* kEngineUpdateNeeded = "Update der Taskrunner erforderlich";
inline constexpr const char* kSlotNotActive =
    "Verbindung zu Task-runner ist nicht aktiv, Verbindungsaufbau wird durchgef\xFChrt";
inline constexpr const char* kConnectionError =
    "Verbindungsfehler! Eventuell ist die Task-runner nicht aktiv";
inline constexpr const char* kSignOffFailed = "Abmeldung an Zentrale ist fehlgeschlagen";
inline constexpr const char* kStatusConnected = "Verbunden";
inline constexpr const char* kStatusNoConnection = "Keine Verbindung";
inline constexpr const char* kStatusError = "Fehler - keine Verbindung";
inline constexpr const char* kStatusConnectionLost = "Verbindung zu Task-runner verloren";
inline constexpr const char* kStatusWaitRequest = "Anfrage aktiv - bitte warten";
inline constexpr const char* kStatusTimedOut =
    "Anfrage wegen Zeit\xFC"
    "berschreitung beendet";
inline constexpr const char* kStatusConnecting = "Verbindung zu Zentrale wird aufgebaut";

// Command codes of the engine's command channel.
enum : int {
  CmdViewList = 1000,
  CmdVisuSignOn = 1001,
  CmdVisuSignOff = 1002,
  CmdVisuLogon = 1003,
  CmdViewObjects = 1010,
  CmdAllObjects = 1020,
  CmdSlotCheck = 1300,
};

// Answer buffers of the designed sizes; a longer answer is fetched again.
inline constexpr int kViewListBuffer = 512000;
inline constexpr int kSignOnBuffer = 32000;
inline constexpr int kObjectsBuffer = 1000000;
inline constexpr int kSmallBuffer = 64;

// Timer intervals and limits, in milliseconds.
inline constexpr int kUpdateInterval = 40;
inline constexpr int kWaitingInterval = 1500;
inline constexpr int kResumedInterval = 30;
inline constexpr int kAliveInterval = 5000;
inline constexpr std::int64_t kSlotCheckEvery = 20000;
inline constexpr std::int64_t kPauseLimit = 120000;
inline constexpr std::int64_t kViewListLimit = 8000;
inline constexpr std::int64_t kSignOnRetryLimit = 16000;
inline constexpr std::int64_t kAllObjectsLimit = 22000;

// What the connection needs of the main window.
class ConnectionHost {
 public:
  virtual ~ConnectionHost() = default;
  virtual void setStatus(const std::string& text) = 0;
  virtual void repaint() {}
  virtual void beep() {}
  // The list box: the views' list texts, or the connection names.
  virtual void showList(const std::vector<std::string>& entries) = 0;
  virtual void setActionText(const std::string& text) = 0;
  virtual void setConnectHint(const std::string& hint) = 0;
  virtual void setCurrentConnection(const std::string& name) = 0;
  virtual void setUpdateTimer(bool enabled, int intervalMs) = 0;
  // Runs the login dialog modally over the core; false when cancelled.
  virtual bool runLogin(CheckSignon& signon) = 0;
  virtual void closeMainWindow() = 0;
  // View windows: created, shown, hidden and placed by the host.
  virtual bool viewWindowOpen(int index) { return false; }
  virtual void openViewWindow(int index, bool inputOK, bool fullScreen) {}
  virtual void raiseViewWindow(int index, bool fullScreen) {}
  virtual void hideViewWindow(int index) {}
  virtual void closeViewWindows() {}
  virtual std::optional<ViewPlacement> viewWindowPlacement(int index) { return std::nullopt; }
  // The object's changed value on the shown views.
  virtual void showObject(TPSObj& obj) {}
  // Whether a modal dialog of a view runs: it waits on the engine, which
  // is then checked at every alive tick.
  virtual bool dialogRunning() { return false; }
};

class PanorelConnection {
 public:
  using Clock = std::function<std::int64_t()>;  // milliseconds, monotonic
  PanorelConnection(ClientSettings& settings, ConnectionList& connections, VisuModel& model,
                    const EngineLink& link, platform::UserPort& port, ConnectionHost& host, Clock clock);

  // Start: the connection of FormShow (the first show only).
  void FormShow();
  // "&Anzeigen" / "&Verbinden" with the selected list entry (-1: none).
  void ActionBtClick(int selected);
  // The connect menu and tool button.
  void ConnectMpClick();
  // The connection part of the program's end.
  void ProgramEnd();
  // The engine stopped its program (push record "IE").
  void EngineStopped();

  void ConnectToCentral();
  void DisconnectFromCentral();
  bool SignOnToCentral();
  bool LoadViewList();
  bool LoadView(int viewBoxIndex);
  void OpenView(int index);
  void OpenViewByName(const std::string& name);
  void ExecPgmVisuInstruction(std::string s);
  void FinishConnection();
  void CloseAllViews();

  void UpdateVisuTimerTimer();
  void TestAliveTimerTimer();

  // The address the engine calls back and checks the slot with: IPAdrOwn,
  // or without one this machine's address towards the central.
  std::string OwnAddress() const;
  // The value text of a changed object, by its device code.
  std::string VisuValueText(const TPSObj& obj) const;
  std::string ViewsFilePath(bool forWriting) const;
  const TUsers* CurrentUser() const;

  // State of the main window.
  bool FirstShow = true;
  bool FirstRun = true;
  bool ConnectMode = false;
  std::vector<int> ViewsWasActive;
  std::string StartIP;
  std::string SavedCentralAddress;
  std::int64_t LastTimeLifeTime = 0;
  std::int64_t LastConnectionCheck = 0;
  std::string VisuTabIdxInTR;
  std::string PgmName;
  std::string PgmDate;
  int MyViewHandle = -1;
  bool ActiveConnection = false;
  bool ServerRunning = false;
  bool WaitingForNewTaskrunner = false;
  int CurUsrIdx = -1;
  bool AllLoaded = false;
  std::vector<TUsers> VisuUsers;
  int VisuUserCount = 0;
  int UpdateInterval = kUpdateInterval;
  bool UpdateEnabled = true;

 private:
  void setUpdateTimer(bool enabled, int intervalMs);
  void enterConnectMode();
  // A failed send ended the connection.
  void connectionLost();
  int signOff(int slot, int bufferSize);
  bool logonAgain(int slot);
  std::vector<int> openViewIndexes();
  // The views file with the open views' placements.
  void saveOpenViews();
  void reopenViews();
  bool retryUntil(const std::function<bool()>& step, std::int64_t limitMs, int pauseMs, bool pauseFirst);
  void showViews();

  ClientSettings& settings_;
  TConfig& config_;
  ConnectionList& connections_;
  VisuModel& model_;
  const EngineLink& link_;
  platform::UserPort& port_;
  ConnectionHost& host_;
  Clock clock_;
  std::string nonce_;
  // The logged-on user's name and password, kept only while connected so
  // that a re-sign-on logs on again with the new nonce.
  std::string logonName_;
  std::string logonPassword_;
  bool busy_ = false;  // a tick or a wait of a tick is running
};

}  // namespace visu

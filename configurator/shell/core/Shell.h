#pragma once
// The configuration program's shell without widgets: the run state of the
// main window, the timer-driven start-up, the project commands, the close
// sequence and the error log. The main window forwards its events here
// and shows what this tells its MainView.
#include <cstdint>
#include <functional>
#include <string>

#include "configurator/hardware/EngineState.h"
#include "configurator/hardware/VelmLib.h"
#include "configurator/model/Project.h"
#include "configurator/shell/core/CheckUpdate.h"
#include "configurator/shell/core/Seams.h"
#include "platform/ServiceManager.h"
#include "platform/TimeSource.h"
#include "platform/UserPort.h"

namespace shell {

inline constexpr const char* kNewProjectName = "NEU";
inline constexpr const char* kRefusedProjectName = "...";
inline constexpr const char* kDebugFile = "debugfile.log";
inline constexpr const char* kBidCosService = "BidCos-Service";
inline constexpr int kFirstInterval = 200, kStartInterval = 150, kPeriodInterval = 30000;
// Rounds of a close request and 200 ms for a program that does not end.
inline constexpr int kCloseRounds = 25;

struct ShellParts {
  platform::UserPort* port = nullptr;
  const platform::TimeSource* clock = nullptr;
  FileChooser* files = nullptr;
  platform::ServiceManager* services = nullptr;
  MainView* view = nullptr;
  ModuleWindows* modules = nullptr;            // may be missing
  HardwareWindows* hardware = nullptr;         // may be missing
  LogicEditorWindows* logic = nullptr;         // may be missing
  const hardware::VelmLib* velmlib = nullptr;  // may be missing
  std::function<int()> checkUpdate;            // CheckUpdate: 2 offers an update
  std::function<void(char)> startUpdater;      // may be missing
  std::function<void(bool)> runOnPC;           // may be missing
  std::function<bool()> progressWindowExists = [] { return true; };
};

class Shell {
 public:
  Shell(model::Project& p, ShellParts parts);
  ~Shell();

  // FormCreate: the run state reset, programFolder (with '/') and the
  // working folder of the debug file.
  void formCreate(const std::string& programFolder, const std::string& workFolder = ".");

  // ATimerTimer.
  void timerTick();
  void StartInit();
  void StartInit2();
  // FormKeyPress.
  void keyPress();
  void periodicWork();

  void EnableRunModeControls();
  void UpdateWizardCaption();
  std::string wizardCaption() const;

  // The project commands.
  void newProject();
  void openProject();
  void SaveCurFile();
  void saveAs();
  void quickSave();
  void importProject();
  void CheckProjectPassword();
  void projectPassword();
  // Panel1DblClick with the entered text (false: the input was cancelled).
  void serviceSwitch();
  // The releasekey of a date: a decimal number of one or two digits.
  static int releaseKey(int year, int month, int day);

  // GoToObj: the object editor on obj; nothing without the logic editor.
  void GoToObj(model::TPSObj& obj, int sCode, int sPage, int sGPos, int viewIdx, int visuIdx);

  // FormClose: false keeps the window open.
  bool formClose();
  // FormDestroy.
  void formDestroy();

  // The message of an unhandled exception.
  static std::string exceptionText(const std::string& className, const std::string& message);
  void AppException(const std::string& className, const std::string& message);
  void WriteErrorLog(const std::string& text);
  // "dd.mm.yyyy hh:mm:ss" of the local time now.
  std::string stamp() const;

  // Writes a trace line while the debug file is open.
  void trace(const std::string& line);

  // State.
  int StartStep = 0;
  int RunMode = 1;
  bool StartKeyPressed = false, NoAutoLoad = false, DebugLogOpen = false, PanorelWasCalledByMain = false,
       ReleaseOK = false;
  std::int32_t AccessMask = 0;
  std::int64_t LastAutoSaveTime = 0;
  std::string BitMapPath, CurrentModuleName = "Definitions";
  hardware::EngineState engine;
  bool inStartInit() const { return inStartInit_; }
  bool timerEnabled() const { return timerEnabled_; }
  int timerInterval() const { return interval_; }
  const std::string& debugFilePath() const { return debugPath_; }

 private:
  // The unsaved-changes question: false ends the command.
  bool askSaveChanges();
  bool saveProjectAsDialog();
  // false when the file was refused (the message is shown).
  bool loadProject(const std::string& file);
  void detectEngine();
  void endPrograms();
  void setTimer(bool enabled, int interval);

  model::Project& p_;
  ShellParts x_;
  bool inStartInit_ = false, timerEnabled_ = true;
  int interval_ = kFirstInterval;
  std::string debugPath_;
  int debugFd_ = -1;
};

}  // namespace shell

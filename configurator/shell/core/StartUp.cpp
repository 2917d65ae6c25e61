// The run state at window creation and the timer-driven start-up.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>

#include "configurator/model/GlobalDataFile.h"
#include "configurator/model/MachineSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/SystemHelpers.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/AccessRights.h"
#include "configurator/shell/core/Shell.h"
#include "platform/CivilDate.h"
#include "platform/ProcessRegistry.h"

namespace shell {

namespace fs = std::filesystem;

// The project is held by reference and must outlive the shell; the parts are copied in as pointers
// and callbacks.
Shell::Shell(model::Project& p, ShellParts parts) : p_(p), x_(std::move(parts)) {}

Shell::~Shell() {
  if (debugFd_ >= 0) ::close(debugFd_);
}

// The state is kept here as well as in the view because timerTick() checks timerEnabled_ itself
// and so ignores a tick that arrives after the timer was switched off.
void Shell::setTimer(bool enabled, int interval) {
  timerEnabled_ = enabled;
  interval_ = interval;
  x_.view->setTimer(enabled, interval);
}

// Resets the run state and the project's session fields before the first tick can start the
// initialisation. The view and the clock must already be set in the parts, as both are used
// without a check.
void Shell::formCreate(const std::string& programFolder, const std::string& workFolder) {
  auto& e = p_.Einst;
  RunMode = 1;
  StartStep = 0;
  e.TaskRInCent = true;
  e.ShowPassw = false;
  e.GridSize = 0;
  e.ProjPassw.clear();
  e.HeatProfs.clear();
  p_.PresenceSimObj = nullptr;
  p_.LastAutoSaveSlot = -1;
  p_.ProjectCompiled = false;
  NoAutoLoad = false;
  p_.ScrambleProjects = true;
  // Counting from now makes the first automatic save wait a full interval.
  LastAutoSaveTime = x_.clock->utcNow();
  p_.ProgramFolder = programFolder;
  p_.CurrentProjectFile.clear();
  p_.ProjectChanged = false;
  p_.MailData = model::TMailData{};
  for (int s = 1; s <= 3; ++s) e.PW[s].clear();
  e.PWCode = {};
  model::InitWeekdayList(p_);
  p_.CurrentProgramFile.clear();
  std::error_code ec;
  if (fs::is_directory(programFolder + "_updatetemp", ec))
    model::DeleteDirTree(programFolder + "_updatetemp");
  debugPath_ = workFolder + "/" + kDebugFile;
  // Opened without O_CREAT, so tracing happens only if the user has placed the file there
  // beforehand. O_APPEND keeps earlier lines, and O_CLOEXEC stops started programs from inheriting
  // the descriptor.
  if (fs::exists(debugPath_, ec)) debugFd_ = ::open(debugPath_.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  DebugLogOpen = debugFd_ >= 0;
  setTimer(true, kFirstInterval);
}

void Shell::trace(const std::string& line) {
  if (!DebugLogOpen) return;
  const std::string l = line + "\r\n";
  // A failed write just loses the line; tracing must not disturb the program.
  if (::write(debugFd_, l.data(), l.size()) < 0) return;
}

// Runs the start-up as steps: the first tick comes after 200 ms and leads to StartInit(), the next
// after 150 ms to StartInit2(), and from then on periodicWork() runs every 30 seconds.
void Shell::timerTick() {
  if (!timerEnabled_) return;
  if (StartStep == 0) {
    interval_ = kStartInterval;
    // Until the progress window exists StartStep stays 0, so the start is tried again on the next
    // tick while the periodic work already runs.
    if (!x_.progressWindowExists()) {
      setTimer(true, kStartInterval);
      periodicWork();
      return;
    }
    StartStep = 1;
    // StartInit() waits and processes messages, so ticks could arrive inside it. With the timer
    // off they cannot begin step two early.
    setTimer(false, kStartInterval);
    StartInit();
    // Starts the project on this PC only if the engine belongs here, Autostart is set and
    // StartInit() found no engine already running.
    if (!p_.Einst.TaskRInCent && p_.Einst.Autostart && !engine.PCTRActive && x_.runOnPC) x_.runOnPC(true);
    setTimer(true, kStartInterval);
  } else if (StartStep == 1) {
    // The step moves on before the call, so a tick arriving during the update check lands in
    // periodicWork() and does not repeat the check.
    StartStep = 2;
    setTimer(true, kPeriodInterval);
    StartInit2();
  } else {
    periodicWork();
  }
}

void Shell::periodicWork() {
  if (!p_.SysMsgList.empty()) x_.view->setStatusText(p_.SysMsgList.back());
  const std::int64_t now = x_.clock->utcNow();
  // The division drops part minutes: with AutoSaveMinutes 10, 599 seconds give 9 and nothing is
  // saved, 600 give 10 and the save runs.
  if (p_.Einst.AutoSave && (now - LastAutoSaveTime) / 60 >= p_.Einst.AutoSaveMinutes) {
    model::AutoSaveProject(p_);
    LastAutoSaveTime = now;
  }
}

void Shell::keyPress() {
  // Only while StartInit runs; the timer stays off until StartInit has
  // ended, so the second step never runs before the first is done.
  if (!inStartInit_) return;
  // Beeps for the first key only. Setting StartKeyPressed also ends the wait in StartInit(), and
  // NoAutoLoad keeps the last project from being loaded there.
  if (!StartKeyPressed) x_.view->beep();
  StartKeyPressed = true;
  p_.Einst.HardwareDisabled = true;
  NoAutoLoad = true;
  x_.port->information("Hardwareverbindung deaktiviert.");
}

// Looks for the engine's process only where it can run on this PC: TaskRInCent is off, or the
// engine's address equals the own one. A process that is found counts as active even when the
// library is missing or the query gives no answer; an answer merely adds detail. The caption is
// updated last because it depends on PCTRActive.
void Shell::detectEngine() {
  auto& e = p_.Einst;
  engine.PCTRActive = false;
  if (!e.TaskRInCent || e.IPAdrOwn == e.IPTaskR) {
    if (platform::findProcess(p_.ProgramFolder + "Taskrunner")) {
      engine.PCTRActive = true;
      std::string answer;
      if (x_.velmlib && x_.velmlib->comTaskrunner() &&
          x_.velmlib->callComTaskrunner(10, 128, e.IPTaskR, e.PortTaskR, answer) > 0)
        engine.SetPCTRActive(&answer, true);
      x_.view->showEngineActive();
    }
    UpdateWizardCaption();
  }
}

void Shell::StartInit() {
  inStartInit_ = true;
  auto& e = p_.Einst;
  x_.view->setStatusText("Hardwareverbindung deaktivieren mit Tastendruck...");
  e.HeatProfs.clear();
  if (!x_.view->helpAvailable()) x_.view->hideHelpItem();
  // Read before the wait, so that the values a key press forces afterwards are not overwritten by
  // the stored settings.
  model::ReadSettingsFromRegistry(p_);
  StartKeyPressed = false;
  x_.port->waitUntil([this] { return StartKeyPressed; }, 1000, 10);
  x_.view->setStatusText("Initialisierung - Bitte warten...");
  x_.port->processMessages();
  if (StartKeyPressed) {
    e.HardwareDisabled = true;
    e.TaskRInCent = false;
  }
  p_.SystemList = "HM;FHZ;";
  model::LoadStateInfoList(p_);
  model::LoadTypStrRecs(p_);
  // Without module windows the type and project lists still have to be set up, since the loading
  // further down builds on them.
  if (x_.modules) {
    x_.modules->InitAll();
  } else {
    model::FillTypStdList(p_);
    model::InitTypeLists(p_);
    model::ClearProjectLists(p_);
  }
  {
    int top = 0, left = 0, width = 0, height = 0;
    x_.view->messageListGeometry(top, left, width, height);
    // Each value falls back by itself: a stored top of 40 with a width of -1 keeps 40 and takes
    // the width the list has now.
    x_.view->placeMessageList(
        e.InfoWinTop >= 0 ? e.InfoWinTop : top, e.InfoWinLeft >= 0 ? e.InfoWinLeft : left,
        e.InfoWinWidth >= 0 ? e.InfoWinWidth : width, e.InfoWinHeight >= 0 ? e.InfoWinHeight : height);
  }
  detectEngine();
  if (p_.FirstProgramRun) {
    x_.port->information(
        "Hinweise beim ersten Programmstart\rZur Konfiguration der Hardwareverbindung lesen Sie bitte "
        "unbedingt "
        "in den Hilfetexten das Kapitel \"Erste Schritte\". In diesem Kapitel finden Sie auch wichtige "
        "Hinweise "
        "um erfolgreich Ihr erstes Projekt zu erstellen.\rEs wird nun das Kapitel \"Erste Schritte\" der "
        "Hilfetexte aufgerufen, wie dort beschrieben k\xF6nnen Sie mit dem Men\xFCpunkt \"Konfigurieren -> "
        "Zentralenverbindung einrichten\" alle Einstellungen zur korrekten Verbindung mit Ihrer Zentrale "
        "(CCU) "
        "vornehmen.");
    x_.view->openHelp("Erste Schritte");
  }
  if (!p_.ChangedRelease.empty()) x_.view->showReleaseNotes();
  {
    int top = 0, left = 0, width = 0, height = 0, sw = 0, sh = 0;
    x_.view->geometry(top, left, width, height, sw, sh);
    // Brings the stored position back onto the screen: with a height of 1080, a window 800 high
    // and a stored top of 400, the top becomes 280. A window larger than the screen starts at 0.
    if (e.MainWinTop < 0) e.MainWinTop = 0;
    if (sh - height < e.MainWinTop) e.MainWinTop = std::max(0, sh - height);
    if (e.MainWinLeft < 0) e.MainWinLeft = 0;
    if (sw - width < e.MainWinLeft) e.MainWinLeft = std::max(0, sw - width);
    if (e.MainWinTop >= 0) x_.view->moveTo(e.MainWinTop, e.MainWinLeft);
  }
  // Saves cut off by a crash left their temporary files.
  model::RemoveLeftoverSaveFiles(p_.DataFolder);
  // The current project may lie outside DataFolder, so its folder is cleared of leftovers too. A
  // name without a slash has no folder of its own to clear.
  if (std::size_t slash = p_.CurrentProjectFile.find_last_of('/'); slash != std::string::npos)
    if (std::string folder = p_.CurrentProjectFile.substr(0, slash); folder != p_.DataFolder)
      model::RemoveLeftoverSaveFiles(folder);
  if (!e.MultiProjMode) model::LoadGlobalDataFile(p_);
  if (x_.hardware) x_.hardware->SetFHZComPort();
  BitMapPath.clear();
  p_.PresenceSimObj = nullptr;
  if (!p_.AnwSimList.empty()) {
    model::EnsurePresenceSimObject(p_);
    x_.view->fillObjectList();
  }
  // Emptied before the load, so roles from an earlier state do not remain when no project is
  // loaded.
  auto& pd = p_.ProjectData;
  pd.SabotageMacro.clear();
  pd.LowBatMacro.clear();
  pd.ComErrMacro.clear();
  pd.GeneralErrMacro.clear();
  pd.HistoryLevelObj.clear();
  pd.SysLogSwitch.clear();
  if (!p_.CurrentProjectFile.empty() && e.AutoLoad && !NoAutoLoad) {
    model::ClearProject(p_);
    if (x_.modules) x_.modules->clearModuleBox();
    std::error_code ec;
    // A load that fails although the file exists, as named or below DataFolder, means the content
    // was refused. If the file is simply gone, neither branch applies.
    if (!loadProject(p_.CurrentProjectFile) &&
        (fs::exists(p_.CurrentProjectFile, ec) ||
         fs::exists(p_.DataFolder + "/" + p_.CurrentProjectFile, ec))) {
      if (p_.ObjList.empty()) {
        // Refused whole: nothing of it is in memory, so there is no file to
        // save over; a save asks for a name, and the file stays as it is.
        p_.CurrentProjectName = kNewProjectName;
        p_.CurrentProjectFile = std::string(kNewProjectName) + ".SPG";
        x_.view->showProjectName(p_.CurrentProjectName);
      } else {
        // Read in part: saving over it asks first.
        p_.LoadedDamaged = true;
      }
    }
    CheckProjectPassword();
  }
  // Covers a start without a project as well as a load that left nothing behind.
  if (p_.ObjList.empty()) model::CreateDefaultObjects(p_);
  AccessMask = StartAccessMask(e);
  x_.view->applyAccessMask(AccessMask);
  pd.AnzSA = false;
  pd.AnzSU = false;
  x_.view->initSettingsWindow();
  x_.view->setStatusText("");
  x_.view->enableAfterStart();
  EnableRunModeControls();
  // Filling the lists and creating default objects may have marked the project changed; the user
  // has not edited anything yet.
  p_.ProjectChanged = false;
  // From here keyPress() does nothing, so the hardware services below start without a late key
  // changing the settings.
  inStartInit_ = false;
  if (e.TaskRInCent) return;
  model::CountFhzInterfaces(p_);
  if (x_.hardware && p_.FhzLanIfCount > 0) x_.hardware->StartFHZ2000Service();
  if (x_.hardware && p_.FhzOtherIfCount > 0) x_.hardware->StartFHZ1xxxService();
}

// Checks for updates when at least two days have passed: with LastUpdateCheck 45000, day 45001 is
// skipped and 45002 checks. The first program run is left out. The date moves only when the
// updater is started, so a check without an offer is repeated at the next start.
void Shell::StartInit2() {
  auto& e = p_.Einst;
  const platform::CivilTime t = x_.clock->localTimeOf(x_.clock->utcNow());
  const int today = static_cast<int>(platform::daysFromCivil(t.year, t.month, t.day) + 25569);
  if (today - e.LastUpdateCheck > 1 && !p_.FirstProgramRun && x_.checkUpdate) {
    if (x_.checkUpdate() == 2 && x_.startUpdater) {
      x_.startUpdater('a');
      e.LastUpdateCheck = today;
    }
  }
}

void Shell::EnableRunModeControls() {
  x_.view->enableRunModeControls(RunMode == 1);
}

// TaskRInCent decides first, so a running local engine does not change the caption in that mode.
// The first literal is split because the "be" after \xFC would be read as further hex digits.
std::string Shell::wizardCaption() const {
  if (p_.Einst.TaskRInCent)
    return "C&ompilieren und \xFC"
           "bertragen";
  if (engine.PCTRActive) return "Ausf\xFChrung &beenden";
  return "C&ompilieren und starten";
}

void Shell::UpdateWizardCaption() {
  x_.view->setWizardCaption(wizardCaption());
}

}  // namespace shell

// The project menu: new, open, save, save as, quick save, import, the
// project password and the scrambling switch.
#include "configurator/model/GlobalDataFile.h"
#include "configurator/model/MachineSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/ProjectLoader.h"
#include "configurator/shell/core/Passwords.h"
#include "configurator/shell/core/Shell.h"

namespace shell {

namespace {
// Runs the project menu's commands on the one project in p_, reaching the dialogs, the main window
// and the module window through x_. Commands that replace the project first ask askSaveChanges and
// end when it returns false. An opened file goes through loadProject and then
// CheckProjectPassword, which sets RunMode before the controls follow it. kNewProjectName as the
// current name marks a project without a file, so saving it leads to the dialog. ProjectChanged
// drives the save question, ProjectCompiled the compile before a run.
constexpr const char* kProjectFilter = "Projekt|*.SPG";
constexpr const char* kOpenFilter =
    "Projekt|*.SPG|Sicherungskopien|*.SPB;*SPC|automatische Sicherungen|*.SPA";
}  // namespace

bool Shell::saveProjectAsDialog() {
  // The dialog starts with the project's file; a name without a folder lies
  // in the projects folder.
  std::string chosen = p_.CurrentProjectFile;
  if (!chosen.empty() && chosen.find('/') == std::string::npos) chosen = p_.DataFolder + "/" + chosen;
  if (!x_.files->saveFile("Speichern unter", p_.DataFolder, "SPG", kProjectFilter, chosen)) return false;
  return model::SaveProjectAs(p_, chosen);
}

// Returns true when the calling command may go on: nothing was changed, the save succeeded or the
// user declined it. Cancel, a failed save and a dismissed file dialog give false.
bool Shell::askSaveChanges() {
  if (!p_.ProjectChanged) return true;
  switch (x_.port->askYesNoCancel(
      "Die letzten \xC4nderungen wurden noch nicht gespeichert.\rSoll jetzt gespeichert werden ?")) {
    case platform::UserPort::Answer::Yes:
      // A failed save ends the command: going on would lose the changes.
      if (p_.CurrentProjectName != kNewProjectName)
        return model::SaveProjectFile(p_, p_.CurrentProjectFile, model::SaveMode::Save);
      return saveProjectAsDialog();
    case platform::UserPort::Answer::No:
      return true;
    case platform::UserPort::Answer::Cancel:
      break;
  }
  return false;
}

// The name, the passwords and the module box are brought up to date even when the load fails; the
// result just reports it.
bool Shell::loadProject(const std::string& file) {
  const bool loaded = model::LoadProjectFile(p_, file);
  StorePlainPasswords(p_.Einst);
  // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole text is the
  // name. "/data/Haus.SPG" is cut to "Haus.SPG" before the extension goes.
  p_.CurrentProjectName = model::StripExtension(file.substr(file.find_last_of('/') + 1));
  x_.view->showProjectName(p_.CurrentProjectName);
  if (x_.modules) x_.modules->RefreshBox();
  return loaded;
}

void Shell::newProject() {
  if (!askSaveChanges()) return;
  if (!model::NewProject(p_)) return;
  // A refused password may have left RunMode at 0 for the previous project; the new one starts
  // unlocked. It must be set before the controls are updated.
  RunMode = 1;
  EnableRunModeControls();
  x_.view->showProjectName(p_.CurrentProjectName);
  x_.view->closeSettingsWindow();
  if (x_.modules) {
    x_.modules->RefreshBox();
    x_.modules->closeModuleWindow();
  }
  // The default objects are no change of the user's: an untouched new
  // project is closed without a question.
  p_.ProjectChanged = false;
}

void Shell::openProject() {
  x_.view->closeSettingsWindow();
  if (!askSaveChanges()) return;
  std::string chosen, path, bytes;
  // A file that is no whole project is refused before the project in
  // memory is cleared: it stays as it was.
  if (x_.files->openFile("\xD6"
                         "ffnen",
                         p_.DataFolder, "SPG", kOpenFilter, chosen) &&
      model::ReadProjectFile(p_, chosen, path, bytes)) {
    model::OpenProjectChoice(p_, chosen);
    model::ClearProject(p_);
    if (x_.modules) x_.modules->clearModuleBox();
    // The path comes from CurrentProjectFile, not from chosen, so OpenProjectChoice has to run
    // first.
    loadProject(p_.CurrentProjectFile);
    x_.view->fillObjectList();
    p_.ProjectChanged = false;
    // WizardBtClick compiles before a run while this is false, so results of the previous project
    // are not taken for this one's.
    p_.ProjectCompiled = false;
  }
  // Must follow the load, because the password comes from the project file. It also runs when the
  // file dialog was cancelled, then for the project still in memory.
  CheckProjectPassword();
  EnableRunModeControls();
}

void Shell::SaveCurFile() {
  if (p_.CurrentProjectName != kNewProjectName)
    model::SaveProjectFile(p_, p_.CurrentProjectFile, model::SaveMode::Save);
  else
    saveProjectAsDialog();
  // The save dialog may have given the project another name. This and the two saves below happen
  // whether or not the project itself was saved.
  x_.view->showProjectName(p_.CurrentProjectName);
  model::SaveGlobalDataFile(p_);
  model::SaveSettingsToRegistry(p_);
}

void Shell::saveAs() {
  saveProjectAsDialog();
  x_.view->showProjectName(p_.CurrentProjectName);
  // RunOnPC builds the .KEP name from CurrentProjectFile, so a project under a new name needs its
  // own compile.
  p_.ProjectCompiled = false;
}

void Shell::quickSave() {
  if (p_.CurrentProjectName == kNewProjectName) {
    saveAs();
    return;
  }
  model::QuickSave(p_, static_cast<std::time_t>(x_.clock->utcNow()));
}

void Shell::importProject() {
  std::string chosen;
  if (!x_.files->openFile("Importieren", p_.DataFolder, "SPG", kOpenFilter, chosen)) return;
  // The imported file's password guards it; the current project keeps its
  // own password and access slots.
  {
    // The file is first loaded into a separate project, so a refused password leaves p_ untouched.
    model::Project probe;
    model::LoadProjectFile(probe, chosen);
    std::string passw = probe.Einst.ProjPassw;
    if (!passw.empty()) {
      StorePlainPasswords(probe.Einst);
      // Read again because StorePlainPasswords may have changed the stored form since the first
      // copy.
      passw = probe.Einst.ProjPassw;
      if (!x_.view->askProjectPassword(passw)) return;
    }
  }
  // Loading into p_ overwrites these settings, so they are copied before it and put back after it.
  const std::string projPassw = p_.Einst.ProjPassw;
  const auto pw = p_.Einst.PW;
  const auto pwCode = p_.Einst.PWCode;
  model::LoadProjectFile(p_, chosen);
  p_.Einst.ProjPassw = projPassw;
  p_.Einst.PW = pw;
  p_.Einst.PWCode = pwCode;
  p_.markChanged();
}

// A refused password has two outcomes: with TaskRInCent set the project is cleared from memory,
// otherwise it stays loaded with RunMode 0. A project without a password keeps RunMode 1.
void Shell::CheckProjectPassword() {
  RunMode = 1;
  if (p_.Einst.ProjPassw.empty()) return;
  // The window can change the text it is given, so it gets a copy; projectPassword is the command
  // that writes the result back.
  std::string passw = p_.Einst.ProjPassw;
  if (x_.view->askProjectPassword(passw)) return;
  if (p_.Einst.TaskRInCent) {
    model::ClearProject(p_);
    if (x_.modules) x_.modules->clearModuleBox();
    p_.CurrentProjectName = kRefusedProjectName;
    x_.view->showProjectName(p_.CurrentProjectName);
    p_.ProjectChanged = false;
    p_.ProjectCompiled = false;
  } else {
    RunMode = 0;
  }
}

void Shell::projectPassword() {
  std::string passw = p_.Einst.ProjPassw;
  if (!x_.view->askProjectPassword(passw)) return;
  p_.Einst.ProjPassw = passw;
  p_.markChanged();
}

// For positive dates the result lies between 0 and 96. 1 January 2000 gives 7 + 3 + 2000 = 2010,
// and 2010 % 97 = 70.
int Shell::releaseKey(int year, int month, int day) {
  return (day * 7 + month * 3 + year) % 97;
}

void Shell::serviceSwitch() {
  std::string text;
  if (!x_.port->input("Code file", "Releasekey", text, 0, 10)) return;
  const platform::CivilTime t = x_.clock->localTimeOf(x_.clock->utcNow());
  // Compared as text, so a leading zero does not match. The same entry switches back on a second
  // use that day.
  if (text == std::to_string(releaseKey(t.year, t.month, t.day))) p_.ScrambleProjects = !p_.ScrambleProjects;
}

void Shell::GoToObj(model::TPSObj& obj, int sCode, int sPage, int sGPos, int viewIdx, int visuIdx) {
  if (!x_.logic) return;
  TDefStart start;
  start.Code = sCode;
  start.Page = sPage;
  start.GPos = sGPos;
  start.Mode = 'C';
  x_.logic->editObject(obj, start, viewIdx, visuIdx);
}

}  // namespace shell

// Closing and destroying the main window.
#include <unistd.h>

#include "configurator/model/GlobalDataFile.h"
#include "configurator/model/MachineSettings.h"
#include "configurator/model/Operations.h"
#include "configurator/model/ProjectFiles.h"
#include "configurator/model/SystemHelpers.h"
#include "configurator/shell/core/Shell.h"
#include "platform/ProcessRegistry.h"

namespace shell {

// False comes only from the save question: on Cancel, or when the project could not be saved.
// Everything after the question runs through to true, and a service that does not stop is merely
// reported.
bool Shell::formClose() {
  auto& e = p_.Einst;
  if (p_.ProjectChanged) {
    switch (x_.port->askYesNoCancel(
        "Die letzten \xC4nderungen wurden noch nicht gespeichert.\rSoll jetzt gespeichert werden ?")) {
      case platform::UserPort::Answer::Yes:
        if (p_.CurrentProjectName == kNewProjectName) {
          // A project that still has the new-project name goes straight to the dialog; a plain
          // save that fails falls back to the same dialog.
          if (!saveProjectAsDialog()) return false;
        } else if (!model::SaveProjectFile(p_, p_.CurrentProjectFile, model::SaveMode::Save) &&
                   !saveProjectAsDialog()) {
          return false;
        }
        break;
      case platform::UserPort::Answer::Cancel:
        return false;
      case platform::UserPort::Answer::No:
        break;
    }
  }
  int top = 0, left = 0, width = 0, height = 0, sw = 0, sh = 0;
  // The window positions go into Einst before the two saves below. Of the main window only top and
  // left are kept, of the message list all four values.
  x_.view->geometry(top, left, width, height, sw, sh);
  e.MainWinTop = top;
  e.MainWinLeft = left;
  x_.view->messageListGeometry(e.InfoWinTop, e.InfoWinLeft, e.InfoWinWidth, e.InfoWinHeight);
  if (x_.hardware) e.CentTypeCount = x_.hardware->centTypeCount();
  model::SaveGlobalDataFile(p_);
  model::SaveSettingsToRegistry(p_);
  if (!engine.PCTRActive && model::GetServiceState(*x_.services, kBidCosService) == 4 &&
      !model::StopServiceWait(*x_.services, kBidCosService))
    x_.port->information("Fehler beim Beenden des BidCoS-Services");
  if (PanorelWasCalledByMain) platform::requestClose("Panorel");
  if (!e.TaskRInCent && !engine.PCTRActive) endPrograms();
  if (DebugLogOpen) {
    ::close(debugFd_);
    // The descriptor and DebugLogOpen are reset together, so neither still points to the closed
    // log.
    debugFd_ = -1;
    DebugLogOpen = false;
  }
  return true;
}

// Asks each helper program to close, at most kCloseRounds times with up to 200 ms of waiting after
// each request. A program that ends early stops the rounds; one that ignores them all is left
// running and closing goes on.
void Shell::endPrograms() {
  for (const char* name : {"Fhz2000Link", "Fhz1xxxLink"}) {
    const std::string title = p_.ProgramFolder + name;
    // A program that stays gets a bounded number of requests.
    for (int round = 0; round < kCloseRounds && platform::findProcess(title); ++round) {
      platform::requestClose(title);
      x_.port->waitUntil([&] { return !platform::findProcess(title); }, 200, 20);
    }
  }
}

void Shell::formDestroy() {
  // An exception while disconnecting is dropped here, so that the project is cleared in any case.
  try {
    if (x_.hardware) x_.hardware->DisconnectInterfaces();
  } catch (...) {
  }
  model::ClearProject(p_);
}

}  // namespace shell

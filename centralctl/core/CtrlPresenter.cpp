/*
 * Runs the state logic behind the window: the first query, the watch after a start and the
 * command-line modes. Results are stored in the engine control, and the host is then told to show
 * them.
 */
#include "centralctl/core/CtrlPresenter.h"

namespace centralctl {

void CtrlPresenter::setMode(int mode) {
  mode_ = mode;
  ctl_.mode = mode;
}

void CtrlPresenter::StartUp() {
  EngineControl::Action startUp(ctl_, true);
  ctl_.programState = ctl_.QueryProgramState();
  // A negative state means no answer, so the serial number and type are not asked for.
  if (ctl_.programState < 0) return;
  ctl_.serialResult = ctl_.ReadSerialNo(1);
  ctl_.serialResult = ctl_.ReadSerialNo(0);
  ctl_.connectedOnce = true;
  centralType = ctl_.QueryCentralType();
  // Type 6 switches later remote commands to the sudo route.
  ctl_.useSudo = centralType == 6;
}

void CtrlPresenter::startWatch() {
  watching_ = true;
  watchTicks_ = 1;
}

void CtrlPresenter::watchTick() {
  if (!watching_) return;
  EngineControl::Action watch(ctl_, true);
  const int state = ctl_.QueryProgramState();
  ++watchTicks_;
  // Counting starts at 1, so an unchanged state ends the watch on the 30th tick, about 15 seconds
  // at 500 ms.
  if (state != ctl_.programState || watchTicks_ > 30) {
    ctl_.programState = state;
    watching_ = false;
    watchTicks_ = 0;
    host_.showState();
  }
}

bool CtrlPresenter::RunMode() {
  bool close = false;
  if (mode_ == 1) {
    EngineControl::Action run(ctl_);
    if (transfer_.TransferConnectionConfig(1) != 0) {
      ctl_.say(Kind::Information, "Fehler bei der Übertragung der Konfigurationsdatei");
    } else {
      ctl_.programState = ctl_.QueryProgramState();
      host_.showState();
      const char* done = "Verbindungskonfiguration erfolgreich beendet";
      host_.log(done);
      ctl_.say(Kind::Information, done);
      ctl_.port().wait(1000);
      host_.showTab(0);
      ctl_.port().wait(2000);
      close = true;
    }
  } else if (mode_ == 2) {
    EngineControl::Action run(ctl_);
    const int r = transfer_.RunCommandLineTransfer();
    ctl_.programState = ctl_.QueryProgramState();
    host_.showState();
    if (r == 0) {
      const char* done = "Ausführungsdatei korrekt übertragen";
      host_.log(done);
      ctl_.say(Kind::Information, done);
      ctl_.port().wait(1000);
      host_.showTab(0);
      ctl_.port().wait(1500);
      // After a successful transfer the window still stays open unless the engine state is 1.
      close = ctl_.programState == 1;
    }
  }
  // Reset on failure too, so a second call does nothing and returns false.
  setMode(0);
  return close;
}

}  // namespace centralctl

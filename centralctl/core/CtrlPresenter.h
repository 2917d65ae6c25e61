#pragma once
// TaskrunnerWin's state apart from its widgets: the state query after the
// settings load, the watch of the engine state after a start that did not
// reach a running state, and the runs of the command-line modes. The
// window shows what it reports and forwards its timers and clicks.
#include "centralctl/core/CtrlTransfer.h"
#include "centralctl/core/EngineControl.h"

namespace centralctl {

class CtrlPresenter {
 public:
  CtrlPresenter(EngineControl& control, CtrlTransfer& transfer, TransferHost& host)
      : ctl_(control), transfer_(transfer), host_(host) {}

  // 0 interactive, 1 connection configuration, 2 program file (modeOf).
  void setMode(int mode);
  int mode() const { return mode_; }
  int centralType = 0;

  // After the settings load (not in mode 1): the state, and while the
  // central answers its serial number, configuration and type. A missing
  // connection shows no box: the state panel tells.
  void StartUp();

  // The watch, ticked every 500 ms: each tick asks the state without a box
  // and ends, showing the state, when it changed or after 30 ticks.
  void startWatch();
  bool watching() const { return watching_; }
  int watchTicks() const { return watchTicks_; }
  void watchTick();

  // The run of mode 1 or 2, once after the first show; mode is 0 after it.
  // true when the window is to close.
  bool RunMode();

 private:
  EngineControl& ctl_;
  CtrlTransfer& transfer_;
  TransferHost& host_;
  int mode_ = 0;
  bool watching_ = false;
  int watchTicks_ = 0;
};

}  // namespace centralctl

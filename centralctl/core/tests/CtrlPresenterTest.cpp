/*
 * Runs the presenter with real EngineControl and CtrlTransfer objects, either against a scripted
 * FakeCentral or against an address where connecting fails. World wires these objects to a
 * recording port and a recording view. A test then drives the presenter and reads the resulting
 * state, boxes, log lines and shown states. The view calls back into the presenter when a watch is
 * asked for, so its pointers must be set before anything runs.
 */
#include "centralctl/core/CtrlPresenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "centralctl/core/tests/FakeCentral.h"

using namespace centralctl;
using centralctl::fixture::FakeCentral;
using centralctl::fixture::RecordingHost;

namespace {

// Records what the presenter shows. showState stores the program state at the moment of the call,
// so the length of shown also tells how often the display was refreshed. The tab starts at 3 so
// that a change to 0 can be seen.
struct ShownStates : TransferHost {
  void log(const std::string& line) override { lines.push_back(line); }
  void showTab(int index) override { tab = index; }
  int activeTab() const override { return tab; }
  void busy(bool) override {}
  void waitCursor(bool) override {}
  void showState() override { shown.push_back(control->programState); }
  void setWebMessage(const std::string&) override {}
  void recordCurrentExecFile(const std::string&) override {}
  void watchState() override { presenter->startWatch(); }
  EngineControl* control = nullptr;
  CtrlPresenter* presenter = nullptr;
  std::vector<int> shown;
  std::vector<std::string> lines;
  int tab = 3;
};

// Members are built in the order of their declaration: port and view come first because the others
// take references to them. The view gets its pointers in the constructor body, as control and
// presenter are built after it. Those pointers aim at this very object, so a World must not be
// copied or moved.
struct World {
  explicit World(const CentralEndpoints& at)
      : control(port, at), transfer(control, view), presenter(control, transfer, view) {
    view.control = &control;
    view.presenter = &presenter;
  }
  RecordingHost port;
  ShownStates view;
  EngineControl control;
  CtrlTransfer transfer;
  CtrlPresenter presenter;
};

// Port 1 on the loopback address, where no server is expected, makes a connection fail at once
// instead of waiting for a remote machine.
CentralEndpoints deadCentral() {
  CentralEndpoints e;
  e.centralAddress = "127.0.0.1";
  e.controlPort = e.enginePort = e.versionPort = e.timeControlPort = e.fhz2000Port = e.fhz1xxxPort = "1";
  return e;
}

TEST(CtrlPresenter, StartUpWithoutACentralShowsNoBoxAndReadsNothingMore) {
  World w(deadCentral());
  w.presenter.StartUp();
  EXPECT_EQ(w.control.programState, -1);
  EXPECT_TRUE(w.port.boxes.empty());
  EXPECT_FALSE(w.control.connectedOnce);
  EXPECT_EQ(w.presenter.centralType, 0);
}

TEST(CtrlPresenter, StartUpReadsSerialConfigurationAndTypeFromACentral) {
  FakeCentral central(R"({"states": [2], "centraltype": "6", "serial": "NEQ42"})");
  World w(central.endpoints());
  w.presenter.StartUp();
  EXPECT_EQ(w.control.programState, 2);
  EXPECT_EQ(w.control.serialNumber, "NEQ42");
  EXPECT_EQ(w.presenter.centralType, 6);
  EXPECT_TRUE(w.control.useSudo);
  EXPECT_TRUE(w.port.boxes.empty());
}

TEST(CtrlPresenter, TheWatchEndsAtAChangeOrAfterThirtyTicksWithoutBoxes) {
  {
    // The state changes on the third query: shown once, then the watch ends.
    FakeCentral central(R"({"states": [8, 8, 1]})");
    // The state starts equal to the first two answers, so the first two queries bring no change
    // and only the 1 is shown.
    World w(central.endpoints());
    w.control.programState = 8;
    w.presenter.startWatch();
    for (int i = 0; i < 5 && w.presenter.watching(); ++i) w.presenter.watchTick();
    EXPECT_FALSE(w.presenter.watching());
    EXPECT_EQ(w.view.shown, std::vector<int>{1});
  }
  World w(deadCentral());
  w.control.programState = -1;
  w.presenter.startWatch();
  int ticks = 0;
  // The limit of 40 lies above the expected 30, so a watch that doesn't end fails the test instead
  // of looping forever.
  for (; ticks < 40 && w.presenter.watching(); ++ticks) w.presenter.watchTick();
  EXPECT_EQ(ticks, 30);
  EXPECT_EQ(w.view.shown, std::vector<int>{-1});
  EXPECT_TRUE(w.port.boxes.empty());  // the loop never opens a box
}

TEST(CtrlPresenter, ConnectionConfigurationRunClosesOnlyAfterSuccess) {
  {
    FakeCentral central(R"({"engine": 1})");
    World w(central.endpoints());
    w.transfer.form.ipText = "127.0.0.1";
    w.transfer.form.portText = "2110";
    w.presenter.setMode(1);
    // The result tells whether the program may close. The mode falls back to 0 in both the
    // presenter and the control.
    EXPECT_TRUE(w.presenter.RunMode());
    EXPECT_EQ(w.presenter.mode(), 0);
    EXPECT_EQ(w.control.mode, 0);
    EXPECT_EQ(w.view.tab, 0);
    EXPECT_EQ(w.view.lines.back(), "Verbindungskonfiguration erfolgreich beendet");
    EXPECT_EQ(w.port.boxes, std::vector<std::string>{"I:Verbindungskonfiguration erfolgreich beendet"});
  }
  World w(deadCentral());
  w.transfer.form.ipText = "127.0.0.1";
  w.transfer.form.portText = "2110";
  w.presenter.setMode(1);
  // A failed run returns false, yet the mode still goes back to 0, so the window stays usable by
  // hand.
  EXPECT_FALSE(w.presenter.RunMode());
  EXPECT_EQ(w.port.boxes.back(), "I:Fehler bei der Übertragung der Konfigurationsdatei");
  EXPECT_EQ(w.presenter.mode(), 0);
}

}  // namespace

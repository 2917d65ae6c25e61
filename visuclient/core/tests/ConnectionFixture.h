#pragma once
// The connection as the main window runs it, over the real library, with
// a recording host, a scripted user port and a clock that the waits (and
// the test) move on.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/testing/ScriptedPort.h"
#include "testsupport/StandIn.h"
#include "testsupport/TempHome.h"
#include "visuclient/core/Connection.h"

namespace visutest {

class RecordingHost : public visu::ConnectionHost {
 public:
  std::vector<std::string> statuses;
  std::vector<std::string> list;
  std::string action = "&Anzeigen";
  std::string current = "...";
  bool closed = false;
  std::set<int> windows;
  std::vector<int> opened;
  // Tries of the login dialog, in order; none left: cancelled.
  std::vector<std::pair<std::string, std::string>> logins;
  int loginsShown = 0;
  bool dialog = false;  // a view's modal dialog runs

  void setStatus(const std::string& text) override { statuses.push_back(text); }
  void showList(const std::vector<std::string>& entries) override { list = entries; }
  void setActionText(const std::string& text) override { action = text; }
  void setConnectHint(const std::string&) override {}
  void setCurrentConnection(const std::string& name) override { current = name; }
  void setUpdateTimer(bool, int) override {}
  bool runLogin(visu::CheckSignon& signon) override;
  void closeMainWindow() override { closed = true; }
  bool viewWindowOpen(int index) override { return windows.count(index) > 0; }
  void openViewWindow(int index, bool, bool) override {
    windows.insert(index);
    opened.push_back(index);
  }
  void closeViewWindows() override { windows.clear(); }
  bool dialogRunning() override { return dialog; }
  std::string status() const { return statuses.empty() ? std::string() : statuses.back(); }
};

// One recorded call: the method and its parameters as "type:value".
struct Call {
  std::string method;
  std::vector<std::string> params;
};

class ConnectionTest : public ::testing::Test {
 protected:
  ConnectionTest();
  ~ConnectionTest() override;
  // The connection towards host:port (its callback server started first).
  void makeConnection(const std::string& host, int port);
  // Starts the FakeEngine stand-in.
  void startFakeEngine();
  void script(int code, const std::vector<XmlRpc::XmlRpcValue>& answers);
  void scriptSetObj(const std::vector<int>& results);
  void silence(int code, double seconds);
  std::vector<Call> takeCalls();
  // "[code, request]" of the comtaskrunner calls, others as "method:...".
  std::vector<std::string> commands();
  // An object of the model, as a load would have made it.
  visu::TPSObj& addSwitch(int engineIndex, int value);

  testsupport::TempHome home;
  platform::testing::ScriptedPort port;
  RecordingHost host;
  visu::ClientSettings settings;
  visu::ConnectionList connections;
  visu::VisuModel model;
  std::unique_ptr<visu::VelmlibLibrary> library;
  std::unique_ptr<visu::EngineLink> link;
  std::unique_ptr<visu::PanorelConnection> conn;
  std::unique_ptr<testsupport::StandIn> fake;
  long long clockOffset = 0;  // moved by the test
  int ownPort = -1;
};

}  // namespace visutest

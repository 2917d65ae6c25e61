#pragma once
// Handing the program file to the central-unit control program, starting
// the visualisation client and the updater, and the connection wizard's
// steps without widgets.
#include <functional>
#include <string>
#include <vector>

#include "configurator/hardware/EngineState.h"
#include "configurator/model/Project.h"
#include "configurator/shell/core/CompileCommand.h"

namespace shell {

// The registry titles of the programs started from here.
inline constexpr const char* kControlTitle = "Task-runner Win";
inline constexpr const char* kClientTitle = "Panorel";
inline constexpr const char* kUpdaterTitle = "Update";
inline constexpr int kWizardTimeoutMs = 60000;

// The control program's one argument: "&;" + project folder + ";" + the
// program file's name.
std::string transferArgument(const model::Project& p);

// Compiles (mode 2) and starts TaskrunnerWin on the program file; false
// when the compile failed or the program could not start.
bool TransferToCentral(model::Project& p, const CompileParts& parts);

// Brings a running client to the front, else starts it ("localhost" while
// the engine runs here and no central unit is set). Sets calledByMain.
void StartPanorel(const model::Project& p, const hardware::EngineState& engine, bool& calledByMain);

// false when the updater is not there (its menu item is then hidden).
bool StartUpdater(const model::Project& p, char source);

// The connection wizard TConfigAssistF without its window.
class ConnectionWizard {
 public:
  struct Parts {
    platform::UserPort* port = nullptr;
    std::function<void()> showHardwareWindow;  // THdwInterfacesF shown
    std::function<void()> probeOwnAddress;     // shown and hidden again
    WaitDialog wait;
    int timeoutMs = kWizardTimeoutMs;
  };
  ConnectionWizard(model::Project& p, Parts parts);

  // FormCreate.
  void create();
  void ShowStep();
  // NextBtClick with the text of InputEd; true when the wizard closes.
  bool next(const std::string& input);
  void back();
  static std::vector<std::string> FillStepText(int step);

  int ActStep = 1;
  // What the window shows.
  std::vector<std::string> text;
  bool backEnabled = false, inputShown = false;
  std::string inputText, header;

 private:
  model::Project& p_;
  Parts x_;
};

}  // namespace shell

#pragma once
// The FHZ interface programs on this PC as the "FHZ" page runs them:
// started with argument vectors, found through their process registry
// entries (program folder + "Fhz2000Link" / "Fhz1xxxLink"), asked for the
// number of signed-on LAN interfaces, the FHT code and the serial number,
// and stopped within a bound. All on the GUI thread; waits go through the
// user port.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "configurator/hardware/core/CommLib.h"
#include "configurator/hardware/core/FhzHost.h"
#include "configurator/model/Project.h"
#include "platform/UserPort.h"

namespace hardware {

inline constexpr const char* kFhzStartError = "Fehler beim Starten der FHZ-Interface-Software";
inline constexpr int kFhz2000Port = 12000, kFhz1xxxPort = 12001;

enum class PanelColour { Red, Yellow, Lime };

// A state panel with its "&Starten" and "Sto&ppen".
struct ProgramPanel {
  std::string text = "nicht aktiv";
  PanelColour colour = PanelColour::Red;
  bool startEnabled = true, stopEnabled = false;
};

struct FhzStopBounds {
  int afterEndMs = 1500;  // "ENDPGM" to the close request
  int limitMs = 5000;     // "ENDPGM" to SIGKILL (own programs only)
  int settleMs = 500;
};

// The FHT code and serial number a unit's program reports.
struct FhzUnitValues {
  int fhtCode = 0;
  bool serialRead = false;
  std::string serial;  // decimal; empty when none was reported
};

// The second ","-separated field (quotes keep a ",") of a reply without
// its first and last character, trimmed; empty when there is none.
std::string FhzReplyField(const std::string& reply);

class FhzPrograms {
 public:
  FhzPrograms(model::Project& p, CommLib& lib, platform::UserPort& port);
  ~FhzPrograms();

  std::string title(FhzProgram program) const;
  bool running(FhzProgram program);
  // The programs' arguments: the engine's "host:port" (127.0.0.1 while
  // its address is blank), for the FHZ 1xxx program after the stored COM
  // port.
  std::vector<std::string> arguments(FhzProgram program) const;

  bool StartFHZ2000Service();
  bool StartFHZ1xxxService();
  // Learning: the program started with its arguments and "CFG" unless it
  // runs; true when it was started here.
  bool startLearning(FhzProgram program);
  // "Sto&ppen": "ENDPGM", then a close request, then SIGKILL when the
  // program was started here and outlives the bound.
  void stop(FhzProgram program);
  // The state panels (the FHZ 2000 one asks the program for IFCOUNT).
  void refresh2000();
  void refresh1xxx();
  // "FHZ2000 Verbindungsprüfung".
  void connectionCheck();
  // FHTCODE and SERIALNO of the unit at address, from the FHZ 1xxx program.
  FhzUnitValues readUnit(const std::string& address);
  // SetValue FHTCODE; false (with the error box) when it failed.
  bool writeFhtCode(const std::string& address, int code);

  ProgramPanel panel2000, panel1xxx;
  bool timerOn = false;  // the 5 s state timer
  bool Fhz2000Started = false, Fhz1xxxStarted = false;
  FhzStopBounds bounds;
  int startSettleMs = 1000;
  // After each refresh (the page redraws its panels).
  std::function<void()> changed;

 private:
  int index(FhzProgram program) const { return program == FhzProgram::Fhz2000 ? 0 : 1; }
  bool start(FhzProgram program, const std::string& extra = std::string());
  void notify() {
    if (changed) changed();
  }

  struct OwnChild;

  model::Project& p_;
  CommLib& lib_;
  platform::UserPort& port_;
  std::shared_ptr<OwnChild> own_[2];  // programs started here, until their end is seen
};

}  // namespace hardware

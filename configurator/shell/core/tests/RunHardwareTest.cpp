// The run with the hardware on: the engine on the fixed port 2110 and the
// Shelly and both FHZ interface programs with their ports moved by their
// .ini files, a socat pseudo-terminal as the COM port.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/CompileCommand.h"
#include "configurator/shell/core/RunOnPC.h"
#include "configurator/shell/core/tests/TestFiles.h"
#include "platform/ProcessRegistry.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Child.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Looks the program up by its registered title and reads the arguments of that process. An
// unregistered title gives an empty list, so the comparison fails without a pid ever being used.
std::vector<std::string> argumentsOf(const std::string& title) {
  platform::RegisteredProcess r;
  if (!platform::findProcess(title, &r)) return {};
  return testing::argumentsOf(r.pid);
}

// Polls for about 10 s, 500 rounds of 20 ms, then asks once more for the result. The condition is
// therefore evaluated again after it first held and must still be true then.
bool waitFor(const std::function<bool()>& done) {
  for (int i = 0; i < 500 && !done(); ++i) std::this_thread::sleep_for(20ms);
  return done();
}

TEST(RunHardware, LinkProgramsStartWithTheEngineAndShellyEndsWithTheStop) {
  testsupport::TempHome home;
  // The slash is kept because paths and process titles below are formed by plain joining, as in
  // pgm + "Taskrunner".
  const std::string pgm = home.file("pgm") + "/";
  fs::create_directories(pgm);
  fs::create_directories(home.file("data"));
  for (const char* f : {"OVCompile", "CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR",
                        "Taskrunner", "ShellyLink", "Fhz2000Link", "Fhz1xxxLink", "libVELMLIB.so"}) {
    std::error_code ec;
    fs::create_hard_link(std::string(ORV_BIN_DIR) + "/" + f, pgm + f, ec);
    // A hard link cannot cross file systems, so a temporary folder on another one gets a copy.
    if (ec) fs::copy_file(std::string(ORV_BIN_DIR) + "/" + f, pgm + f);
  }
  fs::create_directories(home.configHome() + "/Velmorandi");
  for (const char* link : {"ShellyLink", "Fhz2000Link", "Fhz1xxxLink"})
    std::ofstream(home.configHome() + "/Velmorandi/" + link + ".ini")
        << "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n";

  // A pseudo-terminal pair as the FHZ 1xxx unit's COM port.
  const std::string ttyA = home.file("ttyA"), ttyB = home.file("ttyB");
  testsupport::Child socat({"/usr/bin/socat", "pty,raw,echo=0,link=" + ttyA, "pty,raw,echo=0,link=" + ttyB});
  // The links appear only once socat has opened its terminals, and ttyA must exist before the FHZ
  // program is given it as its port.
  ASSERT_TRUE(waitFor([&] { return fs::exists(ttyA) && fs::exists(ttyB); }));

  platform::testing::ScriptedPort port;
  // Waits inside the run really sleep here, which gives the started processes time to come up.
  port.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  hardware::VelmLib lib;
  ASSERT_TRUE(lib.load(pgm, port));
  model::Project p;
  p.ProgramFolder = pgm;
  p.DataFolder = home.file("data") + "/";
  p.CurrentProjectFile = home.file("data/Haus.SPG");
  p.Einst.TaskRInCent = false;
  p.Einst.IPTaskR = p.Einst.IPCentr = "127.0.0.1";
  p.Einst.PortTaskR = 2110;
  p.Einst.ComPort = ttyA;
  model::LoadBuiltInTypes(p);
  p.GroupList = {" ", ""};
  model::AddNewObject(p, "Licht", true, false);
  auto shelly = std::make_unique<model::TPSModul>();
  shelly->SysID = 20000;
  p.ModulList.add("Shelly", std::move(shelly));
  auto lan = std::make_unique<model::THdwInterface>();
  // The network unit leads to Fhz2000Link, which gets only the engine's address; the serial one
  // below leads to Fhz1xxxLink, which gets the COM port as well.
  lan->IType = 2000;
  p.FhzIfList.add("FHZ", std::move(lan));
  auto serial = std::make_unique<model::THdwInterface>();
  serial->IType = 2100;
  p.FhzIfList.add("FHZ1300", std::move(serial));
  CompileParts c;
  c.port = &port;
  // The run starts the engine with Haus.KEP, so the project is compiled first.
  ASSERT_TRUE(CompileProject(p, 1, c));

  hardware::EngineState engine;
  platform::FakeServiceManager services;
  RunParts parts;
  parts.port = &port;
  parts.services = &services;
  parts.velmlib = &lib;
  parts.engine = &engine;
  // This flag is global and outlives a run; cleared here, it can be true below only because of
  // this run.
  Fhz1xxxStartedByRun = false;
  RunOnPC(p, true, parts);
  EXPECT_TRUE(engine.PCTRActive) << ::testing::PrintToString(port.texts());
  // With the hardware on there is no third argument NOHDW.
  EXPECT_EQ(argumentsOf(pgm + "Taskrunner"),
            (std::vector<std::string>{pgm + "Taskrunner", home.file("data/Haus.KEP")}));
  ASSERT_TRUE(waitFor([&] { return platform::findProcess(pgm + "ShellyLink"); }));
  // ShellyLink gets one empty argument, which is not the same as none.
  EXPECT_EQ(argumentsOf(pgm + "ShellyLink"), (std::vector<std::string>{pgm + "ShellyLink", ""}));
  ASSERT_TRUE(waitFor([&] { return platform::findProcess(pgm + "Fhz2000Link"); }));
  EXPECT_EQ(argumentsOf(pgm + "Fhz2000Link"),
            (std::vector<std::string>{pgm + "Fhz2000Link", "127.0.0.1:2110"}));
  ASSERT_TRUE(waitFor([&] { return platform::findProcess(pgm + "Fhz1xxxLink"); }));
  EXPECT_EQ(argumentsOf(pgm + "Fhz1xxxLink"),
            (std::vector<std::string>{pgm + "Fhz1xxxLink", ttyA, "127.0.0.1:2110"}));
  EXPECT_TRUE(Fhz1xxxStartedByRun);

  parts.stopRoundMs = 1000;
  StopPCTaskrunner(p, parts);
  EXPECT_FALSE(engine.PCTRActive);
  // There is no polling here: both programs must have gone by the time StopPCTaskrunner returns.
  EXPECT_FALSE(platform::findProcess(pgm + "ShellyLink"));
  EXPECT_FALSE(platform::findProcess(pgm + "Taskrunner"));
  // The FHZ program runs on until the program closes.
  EXPECT_TRUE(platform::findProcess(pgm + "Fhz2000Link"));
  EXPECT_TRUE(platform::findProcess(pgm + "Fhz1xxxLink"));
  // Ends the two FHZ programs, which the stop leaves running, and either of the others if a check
  // above failed. Titles no longer registered are passed over.
  for (const char* f : {"Taskrunner", "ShellyLink", "Fhz2000Link", "Fhz1xxxLink"}) {
    platform::RegisteredProcess r;
    if (platform::findProcess(pgm + f, &r)) kill(r.pid, SIGKILL);
  }
}

}  // namespace
}  // namespace shell

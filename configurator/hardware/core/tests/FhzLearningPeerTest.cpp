// Learning through the real Fhz2000Link: started with "CFG" when it does
// not run, left alone when it does, and on close stopped and, while the
// engine runs on this PC, started again normally.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/FhzInterfaces.h"
#include "configurator/hardware/core/FhzLearning.h"
#include "links/core/tests/NetSupport.h"
#include "platform/ProcessRegistry.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace hardware {
namespace {

using namespace std::chrono_literals;

// Stands in for the application's hardware and keeps a log in calls that the tests compare as
// text. Connect and disconnect both log "init", but a disconnect has no id and leaves two blanks:
// "init 10070 12000" against "init  12000". programs is a borrowed pointer, set by the fixture.
struct ProgramsHardware : ModuleHardware {
  int SetValue(const std::string&, const std::string&, const std::string&, int, const std::string&,
               int) override {
    return 0;
  }
  int BuildConnectionToEnoInterface(const std::string&, int) override { return 2; }
  PendingEvents& events() override { return pending; }
  int BuildConnectionToCommonInterface(const std::string& id, int port) override {
    calls.push_back("init " + id + " " + std::to_string(port));
    return 0;
  }
  void DisConnectFromCommonInterface(int port) override { calls.push_back("init  " + std::to_string(port)); }
  FhzPrograms* fhzPrograms() override { return programs; }
  bool engineOnPC() override { return engineHere; }
  FhzPrograms* programs = nullptr;
  bool engineHere = false;
  std::vector<std::string> calls;
  PendingEvents pending;
};

// The running program's arguments after its path.
std::vector<std::string> arguments(const std::string& title) {
  // The one-element "not running" answer makes a comparison with expected arguments fail with a
  // readable text.
  platform::RegisteredProcess found;
  if (!platform::findProcess(title, &found)) return {"not running"};
  // The kernel separates the arguments in cmdline with NUL bytes, hence the '\0' delimiter below;
  // the first one is the program itself and is dropped.
  std::ifstream in("/proc/" + std::to_string(found.pid) + "/cmdline");
  std::vector<std::string> args;
  for (std::string a; std::getline(in, a, '\0');) args.push_back(a);
  if (!args.empty()) args.erase(args.begin());
  return args;
}

class FhzLearningPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Waits made through the port really sleep here, since the program waited for is a separate
    // process that needs the time to start or end.
    port.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    ASSERT_GT(engine.port(), 0);
    p.ProgramFolder = std::filesystem::path(testsupport::builtProgram("Fhz2000Link")).parent_path().string();
    p.Einst.IPTaskR = "127.0.0.1";
    p.Einst.PortTaskR = engine.port();
    p.Einst.TaskRInCent = false;  // the engine on this PC
    home.write(".config/Velmorandi/Fhz2000Link.ini", "Bind=127.0.0.1\nStartDelayMs=50\n");
    // Index -1 adds a new entry instead of changing an existing one.
    FhzListEditor(p).confirm({"LAN1", "SER1", FhzInputLan}, -1);
    hw.programs = &programs;
  }
  void TearDown() override {
    // A failed ASSERT leaves a test early with the program still running; the next test would then
    // find it under the same title.
    if (programs.running(FhzProgram::Fhz2000)) programs.stop(FhzProgram::Fhz2000);
  }
  std::string engineArg() const { return "127.0.0.1:" + std::to_string(engine.port()); }

  testsupport::TempHome home;
  platform::testing::ScriptedPort port;
  VelmLib lib;
  linktest::FakeEngine engine;
  model::Project p;
  // Holds references to p, lib and port, so it has to be declared after them.
  FhzPrograms programs{p, lib, port};
  ProgramsHardware hw;
};

TEST_F(FhzLearningPeer, AProgramStartedForLearningIsStoppedAndStartedAgainNormally) {
  // Both passes share one programs object, so each must end with the program stopped; otherwise
  // the next prepare() would find it running and leave Learning2000 false.
  for (bool engineHere : {true, false}) {
    SCOPED_TRACE(engineHere);
    hw.engineHere = engineHere;
    hw.calls.clear();
    FhzLearning learning(p, &hw, port);
    ASSERT_TRUE(learning.prepare(nullptr));
    EXPECT_TRUE(learning.Learning2000);
    EXPECT_EQ(arguments(programs.title(FhzProgram::Fhz2000)), (std::vector<std::string>{engineArg(), "CFG"}));
    ASSERT_TRUE(linktest::waitForPort(12000, 5s));
    learning.close();
    // Exactly one connect and one disconnect on port 12000, in this order; the restart adds no
    // further call.
    EXPECT_EQ(hw.calls, (std::vector<std::string>{"init 10070 12000", "init  12000"}));
    if (engineHere) {
      EXPECT_EQ(arguments(programs.title(FhzProgram::Fhz2000)), std::vector<std::string>{engineArg()});
      programs.stop(FhzProgram::Fhz2000);
    } else {
      EXPECT_FALSE(programs.running(FhzProgram::Fhz2000));
    }
  }
}

TEST_F(FhzLearningPeer, ARunningProgramIsLeftAsItIs) {
  ASSERT_TRUE(programs.StartFHZ2000Service());
  // With the engine here, close() would restart a program that it had started for learning.
  // Learning2000 stays false, so the arguments still hold just the engine address.
  hw.engineHere = true;
  FhzLearning learning(p, &hw, port);
  ASSERT_TRUE(learning.prepare(nullptr));
  EXPECT_FALSE(learning.Learning2000);
  learning.close();
  EXPECT_EQ(arguments(programs.title(FhzProgram::Fhz2000)), std::vector<std::string>{engineArg()});
}

}  // namespace
}  // namespace hardware

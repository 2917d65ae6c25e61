// Running the compiled project with the real compiler, engine and
// communication library placed in the program folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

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
#include "testsupport/Ports.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::argumentsOf;
using namespace std::chrono_literals;

class Run : public ::testing::Test {
 public:
  void SetUp() override {
    pgm_ = home_.file("pgm") + "/";
    fs::create_directories(pgm_);
    fs::create_directories(home_.file("data"));
    for (const char* f : {"OVCompile", "CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR",
                          "Taskrunner", "ShellyLink", "libVELMLIB.so"}) {
      std::error_code ec;
      fs::create_hard_link(std::string(ORV_BIN_DIR) + "/" + f, pgm_ + f, ec);
      if (ec) fs::copy_file(std::string(ORV_BIN_DIR) + "/" + f, pgm_ + f);
    }
    ASSERT_TRUE(lib_.load(pgm_, port_));
    port_.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    // The engine binds a free port; the run learns it once it listens.
    port_.onStep = [this](long long) {
      platform::RegisteredProcess r;
      if (p_.Einst.PortTaskR == 0 && platform::findProcess(pgm_ + "Taskrunner", &r)) {
        const int port = testsupport::waitForListeningPort(r.pid, {}, 100ms);
        if (port > 0) p_.Einst.PortTaskR = port;
      }
    };
    p_.ProgramFolder = pgm_;
    p_.DataFolder = home_.file("data") + "/";
    p_.CurrentProjectFile = home_.file("data/Haus.SPG");
    p_.CurrentProjectName = "Haus";
    p_.Einst.TaskRInCent = false;
    p_.Einst.IPTaskR = p_.Einst.IPCentr = "127.0.0.1";
    p_.Einst.PortTaskR = 0;
    model::LoadBuiltInTypes(p_);
    p_.GroupList = {" ", ""};
    model::AddNewObject(p_, "Licht", true, false);
    parts_.port = &port_;
    parts_.services = &services_;
    parts_.velmlib = &lib_;
    parts_.engine = &engine_;
    parts_.showEngine = [this](bool active) { shown_.push_back(active); };
    CompileParts c;
    c.port = &port_;
    ASSERT_TRUE(CompileProject(p_, 1, c));
  }
  void TearDown() override {
    platform::RegisteredProcess r;
    for (const char* f : {"Taskrunner", "ShellyLink"})
      if (platform::findProcess(pgm_ + f, &r)) kill(r.pid, SIGKILL);
  }
  std::string data(const std::string& name) { return home_.file("data/" + name); }

  testsupport::TempHome home_;
  std::string pgm_;
  model::Project p_;
  hardware::VelmLib lib_;
  hardware::EngineState engine_;
  platform::testing::ScriptedPort port_;
  platform::FakeServiceManager services_;
  RunParts parts_;
  std::vector<bool> shown_;
};

TEST_F(Run, HardwareOffRunsOnlyTheEngineAndTheStopEndsIt) {
  p_.Einst.HardwareDisabled = true;
  p_.SystemList = "HM;";
  services_.services["BidCos-Service"].script = {platform::ServiceState::Stopped};
  auto shelly = std::make_unique<model::TPSModul>();
  shelly->SysID = 20000;
  p_.ModulList.add("Shelly", std::move(shelly));
  p_.Einst.DelObjTTPC = true;
  p_.Einst.DelPSiTTPC = true;
  for (const char* f : {"ObjTT.TCF", "MacTT.TCF"}) std::ofstream(data(f)) << "x";

  RunOnPC(p_, true, parts_);
  ASSERT_TRUE(engine_.PCTRActive) << ::testing::PrintToString(port_.texts());
  EXPECT_EQ(engine_.panelText, "aktiv");
  EXPECT_FALSE(engine_.version.empty());
  EXPECT_EQ(shown_, std::vector<bool>{true});
  platform::RegisteredProcess r;
  ASSERT_TRUE(platform::findProcess(pgm_ + "Taskrunner", &r));
  EXPECT_EQ(argumentsOf(r.pid), (std::vector<std::string>{pgm_ + "Taskrunner", data("Haus.KEP"), "NOHDW"}));
  EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(r.pid) + "/cwd").string() + "/", p_.DataFolder);
  EXPECT_FALSE(fs::exists(data("ObjTT.TCF")));
  EXPECT_TRUE(fs::exists(data("MacTT.TCF")));
  EXPECT_FALSE(platform::findProcess(pgm_ + "ShellyLink"));
  EXPECT_EQ(services_.services["BidCos-Service"].starts, 0);
  EXPECT_TRUE(port_.errors().empty()) << port_.errors()[0];

  // A second start while it runs does nothing.
  RunOnPC(p_, true, parts_);
  EXPECT_EQ(shown_.size(), 1u);

  StopPCTaskrunner(p_, parts_);
  EXPECT_FALSE(engine_.PCTRActive);
  EXPECT_EQ(engine_.panelText, "nicht aktiv");
  EXPECT_EQ(shown_, (std::vector<bool>{true, false}));
  EXPECT_TRUE(port_.errors().empty()) << port_.errors()[0];
  EXPECT_FALSE(platform::findProcess(pgm_ + "Taskrunner"));
}

TEST_F(Run, MissingAddressWarnsAndStartsNothing) {
  p_.Einst.IPTaskR = "  1.2  ";
  RunOnPC(p_, true, parts_);
  StopPCTaskrunner(p_, parts_);
  EXPECT_EQ(port_.warnings(),
            (std::vector<std::string>{"IP-Adresse der Zentrale fehlt", "IP-Adresse der Zentrale fehlt"}));
  EXPECT_FALSE(platform::findProcess(pgm_ + "Taskrunner"));
}

// An engine that ignores its close requests and answers nothing.
pid_t stubbornEngine(const std::string& title) {
  const pid_t pid = fork();
  if (pid == 0) {
    signal(SIGTERM, SIG_IGN);
    platform::registerProcess(title);
    for (;;) pause();
  }
  return pid;
}

TEST_F(Run, StopOfAProgramThatStaysIsBounded) {
  const pid_t pid = stubbornEngine(pgm_ + "Taskrunner");
  ASSERT_GT(pid, 0);
  for (int i = 0; i < 200 && !platform::findProcess(pgm_ + "Taskrunner"); ++i)
    std::this_thread::sleep_for(10ms);
  engine_.SetPCTRActive(nullptr, true);
  p_.Einst.PortTaskR = 1;  // nobody answers there
  parts_.stopRoundMs = 100;
  const auto start = std::chrono::steady_clock::now();
  StopPCTaskrunner(p_, parts_);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
  EXPECT_EQ(port_.errors(), std::vector<std::string>{"Fehler beim Beenden der Taskrunner"});
  EXPECT_TRUE(engine_.PCTRActive);  // it still runs
  kill(pid, SIGKILL);
  for (int i = 0; i < 200 && platform::findProcess(pgm_ + "Taskrunner"); ++i)
    std::this_thread::sleep_for(10ms);
  // A failed stop request while the engine has gone leaves it "not running".
  StopPCTaskrunner(p_, parts_);
  EXPECT_FALSE(engine_.PCTRActive);
  EXPECT_EQ(shown_, std::vector<bool>{false});
}

}  // namespace
}  // namespace shell

namespace shell {
namespace {

TEST_F(Run, WizardCommandCompilesWhenNeededAndAFailedCompileStartsNothing) {
  p_.Einst.HardwareDisabled = true;
  CompileParts c;
  c.port = &port_;
  int transfers = 0;
  // A changed project is compiled first; a failing compile ends the command.
  p_.ProjectChanged = true;
  model::TPSObj* licht = p_.ObjList[0].obj;
  for (auto& e : p_.ObjList)
    if (e.obj->ObjNam == "Licht") licht = e.obj;
  licht->AnwList = {"-wenn Licht eingeschaltet dann"};
  WizardBtClick(p_, c, parts_, [&] { ++transfers; });
  EXPECT_FALSE(p_.ProjectCompiled);
  EXPECT_FALSE(platform::findProcess(pgm_ + "Taskrunner"));

  licht->AnwList.clear();
  WizardBtClick(p_, c, parts_, [&] { ++transfers; });
  EXPECT_TRUE(p_.ProjectCompiled);
  EXPECT_TRUE(engine_.PCTRActive) << ::testing::PrintToString(port_.texts());
  // Running: the same command stops it.
  WizardBtClick(p_, c, parts_, [&] { ++transfers; });
  EXPECT_FALSE(engine_.PCTRActive);
  // A central unit elsewhere: the transfer.
  p_.Einst.TaskRInCent = true;
  p_.Einst.IPAdrOwn = "192.168.1.5";
  WizardBtClick(p_, c, parts_, [&] { ++transfers; });
  EXPECT_EQ(transfers, 1);
}

}  // namespace
}  // namespace shell

// Running the compiled project with the real compiler, engine and
// communication library placed in the program folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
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
#include "testsupport/Child.h"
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
      if (p_.Einst.PortTaskR == 0 && platform::findProcess(pgm_ + "Taskrunner", &r) && r.pid != oldEngine_) {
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
  pid_t oldEngine_ = 0;  // an engine whose port the run must not take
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

// The engine of this project started as the test's own child, so that its
// exit status can be read; its port once it listens.
std::unique_ptr<testsupport::Child> startEngine(const std::string& pgm, const std::string& folder,
                                                int& port) {
  testsupport::ChildOptions o;
  o.workDir = folder;
  o.outputFile = folder + "engine.out";
  auto engine = std::make_unique<testsupport::Child>(
      std::vector<std::string>{pgm + "Taskrunner", folder + "Haus.KEP", "NOHDW"}, o);
  port = engine->pid() > 0 ? testsupport::waitForListeningPort(engine->pid(), {}, 30s) : -1;
  return engine;
}

TEST_F(Run, StopSendsTheEndAndTheEngineEndsWithStatusOne) {
  auto engine = startEngine(pgm_, p_.DataFolder, p_.Einst.PortTaskR);
  ASSERT_GT(p_.Einst.PortTaskR, 0);
  ASSERT_TRUE(platform::findProcess(pgm_ + "Taskrunner"));
  engine_.SetPCTRActive(nullptr, true);
  StopPCTaskrunner(p_, parts_);
  EXPECT_TRUE(port_.errors().empty()) << port_.errors()[0];
  EXPECT_FALSE(engine_.PCTRActive);
  // 1 is the engine's status after the end request; a close request (SIGTERM) would not give it.
  EXPECT_EQ(engine->wait(10s), 1);
  // A second stop finds nothing running: nothing failed.
  StopPCTaskrunner(p_, parts_);
  EXPECT_TRUE(port_.errors().empty()) << port_.errors()[0];
}

// The panel "aktiv" goes as soon as the engine has ended, not after the
// close rounds of a helper program that stays.
TEST_F(Run, TheStopShowsTheEngineStoppedOnceItHasGone) {
  auto shelly = std::make_unique<model::TPSModul>();
  shelly->SysID = 20000;
  p_.ModulList.add("Shelly", std::move(shelly));
  const pid_t stays = stubbornEngine(pgm_ + "ShellyLink");
  ASSERT_GT(stays, 0);
  auto engine = startEngine(pgm_, p_.DataFolder, p_.Einst.PortTaskR);
  ASSERT_GT(p_.Einst.PortTaskR, 0);
  for (int i = 0; i < 200 && !platform::findProcess(pgm_ + "ShellyLink"); ++i)
    std::this_thread::sleep_for(10ms);
  engine_.SetPCTRActive(nullptr, true);
  parts_.stopRoundMs = 1000;
  const auto start = std::chrono::steady_clock::now();
  std::chrono::steady_clock::duration shownAfter{};
  parts_.showEngine = [&](bool active) {
    if (!active) shownAfter = std::chrono::steady_clock::now() - start;
  };
  StopPCTaskrunner(p_, parts_);
  const auto whole = std::chrono::steady_clock::now() - start;
  kill(stays, SIGKILL);
  waitpid(stays, nullptr, 0);
  EXPECT_FALSE(engine_.PCTRActive);
  EXPECT_GT(shownAfter, 0s);
  // The helper's close rounds (3 s at least) came after.
  EXPECT_LT(shownAfter, whole - 2500ms)
      << "shown after " << shownAfter.count() << ", stop took " << whole.count();
  EXPECT_EQ(engine->wait(10s), 1);
}

TEST_F(Run, AnOldEngineIsWaitedForAndOneThatStaysStartsNothing) {
  p_.Einst.HardwareDisabled = true;
  p_.Einst.DelObjTTPC = true;
  std::ofstream(data("ObjTT.TCF")) << "x";
  // One that ignores the close request: after the bound, nothing starts and the time tables stay.
  const pid_t stubborn = stubbornEngine(pgm_ + "Taskrunner");
  ASSERT_GT(stubborn, 0);
  oldEngine_ = stubborn;
  platform::RegisteredProcess r;
  for (int i = 0; i < 200 && !platform::findProcess(pgm_ + "Taskrunner"); ++i)
    std::this_thread::sleep_for(10ms);
  parts_.engineGoneMs = 1500;
  const auto start = std::chrono::steady_clock::now();
  RunOnPC(p_, true, parts_);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1500ms);
  EXPECT_EQ(port_.errors(), std::vector<std::string>{"Fehler beim Starten der Taskrunner"});
  EXPECT_FALSE(engine_.PCTRActive);
  EXPECT_TRUE(fs::exists(data("ObjTT.TCF")));
  ASSERT_TRUE(platform::findProcess(pgm_ + "Taskrunner", &r));
  EXPECT_EQ(r.pid, stubborn);
  kill(stubborn, SIGKILL);
  waitpid(stubborn, nullptr, 0);

  // One that goes: the new engine starts once it has gone.
  int oldPort = 0;
  auto old = startEngine(pgm_, p_.DataFolder, oldPort);
  ASSERT_GT(oldPort, 0);
  oldEngine_ = old->pid();
  p_.Einst.PortTaskR = 0;
  port_.clear();
  RunOnPC(p_, true, parts_);
  EXPECT_GE(old->wait(0s), 0);  // ended before the run returned
  ASSERT_TRUE(engine_.PCTRActive) << ::testing::PrintToString(port_.texts());
  ASSERT_TRUE(platform::findProcess(pgm_ + "Taskrunner", &r));
  EXPECT_NE(r.pid, oldEngine_);
  EXPECT_NE(p_.Einst.PortTaskR, oldPort);
  EXPECT_FALSE(fs::exists(data("ObjTT.TCF")));
}

// Another program holds the engine's port: the engine ends at once, and
// the run says so with the engine's own line instead of waiting out its
// time for an answer.
TEST_F(Run, AnEngineThatCannotOpenItsPortIsReportedWithItsReason) {
  // Bound without listening: the version request is refused at once, so
  // only the engine's end can stop the run's wait early.
  testsupport::ReservedPort holder;
  p_.Einst.HardwareDisabled = true;
  p_.Einst.PortTaskR = holder.port();
  CompileParts c;
  c.port = &port_;
  ASSERT_TRUE(CompileProject(p_, 1, c));
  const auto start = std::chrono::steady_clock::now();
  RunOnPC(p_, true, parts_);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(kVersionRetryMs / 2));
  EXPECT_EQ(
      port_.errors(),
      std::vector<std::string>{
          "Fehler beim Starten der Taskrunner:\nTaskrunner: XML-RPC-Port *:" + std::to_string(holder.port()) +
          " kann nicht geoeffnet werden (von einem anderen Programm belegt?), Taskrunner "
          "wird beendet"});
  EXPECT_FALSE(engine_.PCTRActive);
  EXPECT_FALSE(platform::findProcess(pgm_ + "Taskrunner"));
}

// An engine that runs and never answers is ended again, and the message
// says why; the settings' central address does not matter for an engine
// on this PC.
TEST_F(Run, AnEngineThatDoesNotAnswerIsEndedAgain) {
  p_.Einst.HardwareDisabled = true;
  p_.Einst.IPTaskR = "192.0.2.2";  // not this machine, and outside the engine's networks
  p_.Einst.PortTaskR = testsupport::ReservedPort().port();
  fs::remove(pgm_ + "Taskrunner");
  std::ofstream(pgm_ + "Taskrunner") << "#!/bin/sh\nexec sleep 60\n";
  fs::permissions(pgm_ + "Taskrunner", fs::perms::owner_all);
  parts_.versionRetryMs = 1000;
  RunOnPC(p_, true, parts_);
  EXPECT_EQ(port_.errors(),
            std::vector<std::string>{"Fehler beim Starten der Taskrunner:\nDie Taskrunner "
                                     "antwortet nicht auf 127.0.0.1:" +
                                     std::to_string(p_.Einst.PortTaskR) + " und wurde wieder beendet."});
  EXPECT_FALSE(engine_.PCTRActive);
}

TEST_F(Run, BidCosServiceStartsOnlyForAHomeMaticProjectRunHereWithTheHardware) {
  // The decision comes before the engine's start: without an engine in the
  // program folder each run ends after it.
  fs::remove(pgm_ + "Taskrunner");
  using S = platform::ServiceState;
  struct Case {
    const char* what;
    bool pcMode, inCentral, hardwareOff, deactivated;
    const char* systems;
    S state;
    int starts;
  } cases[] = {
      {"stopped service, HomeMatic project, hardware on", true, false, false, false, "FS20;HM;", S::Stopped,
       1},
      {"service already running", true, false, false, false, "HM;", S::Running, 0},
      {"start pending counts as not running", true, false, false, false, "HM;", S::StartPending, 1},
      {"hardware off", true, false, true, false, "HM;", S::Stopped, 0},
      {"BidCoS deactivated", true, false, false, true, "HM;", S::Stopped, 0},
      {"no HomeMatic system", true, false, false, false, "FS20;", S::Stopped, 0},
      {"engine on the central unit", true, true, false, false, "HM;", S::Stopped, 0},
      {"not in PC mode", false, false, false, false, "HM;", S::Stopped, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p_.Einst.TaskRInCent = c.inCentral;
    p_.Einst.HardwareDisabled = c.hardwareOff;
    p_.Einst.DeactivateBidCos = c.deactivated;
    p_.SystemList = c.systems;
    platform::FakeServiceManager::Service& service = services_.services["BidCos-Service"];
    service = {};
    service.script = {c.state, c.state, S::StartPending, S::Running};
    RunOnPC(p_, c.pcMode, parts_);
    EXPECT_EQ(service.starts, c.starts);
    // A started service is watched until it is on its way.
    if (c.starts > 0) EXPECT_EQ(service.next, 3u);
  }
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

// The transfer, the client and updater starts and the connection wizard,
// with recording stand-ins for the programs they start.
#include "configurator/shell/core/Transfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "configurator/shell/core/tests/TestFiles.h"
#include "platform/ProcessRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using namespace std::chrono_literals;

// Gives each test its own program and data folder with a project in them. The programs to start
// are put in by the test itself, so one that is not placed counts as missing.
class Transfer : public ::testing::Test {
 public:
  void SetUp() override {
    // The trailing slash matters: file names are appended to this folder by plain concatenation.
    pgm_ = home_.file("pgm") + "/";
    fs::create_directories(pgm_);
    fs::create_directories(home_.file("data"));
    port_.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    p_.ProgramFolder = pgm_;
    p_.DataFolder = home_.file("data") + "/";
    p_.CurrentProjectFile = home_.file("data/Haus.SPG");
    model::LoadBuiltInTypes(p_);
    p_.GroupList = {" ", ""};
  }
  // A client still running would be found by its title in the next test and raised instead of
  // started.
  void TearDown() override { platform::requestClose(kClientTitle); }
  void place(const std::string& name) {
    // One recording script stands in for any program: copied under the program's name, it writes
    // what it was started with to a log beside it.
    fs::copy_file(testsupport::sourceFile("configurator/shell/core/tests/recording_program.py"), pgm_ + name);
    // The script is started as a program, so it needs the execute permission.
    fs::permissions(pgm_ + name, fs::perms::owner_all);
  }
  // The log of a stand-in once it holds lines lines.
  std::string logOf(const std::string& name, int lines = 1) {
    // Up to 500 tries 10 ms apart, about five seconds. After that the log is returned as it is, so
    // the caller's comparison fails and shows what was there.
    for (int i = 0; i < 500; ++i) {
      const std::string log = readFile(pgm_ + name + ".log");
      // Counting line ends instead of testing for any text keeps a half-written line from being
      // returned.
      if (std::count(log.begin(), log.end(), '\n') >= lines) return log;
      std::this_thread::sleep_for(10ms);
    }
    return readFile(pgm_ + name + ".log");
  }

  testsupport::TempHome home_;
  std::string pgm_;
  model::Project p_;
  platform::testing::ScriptedPort port_;
};

TEST_F(Transfer, ControlProgramGetsOneArgumentWithFolderAndProgramFile) {
  place("TaskrunnerWin");
  fs::copy_file(testsupport::builtProgram("OVCompile"), pgm_ + "OVCompile");
  for (const char* f : {"CompLang1.KVR", "CompLang2.KVR", "CompLang3.KVR", "CompLangKeys.KVR"})
    fs::copy_file(testsupport::builtProgram(f), pgm_ + f);
  p_.Einst.TaskRInCent = true;
  p_.Einst.IPAdrOwn = "192.168.1.5";
  p_.Einst.IPTaskR = "192.168.1.9";
  std::vector<std::string> shown;
  CompileParts parts;
  parts.port = &port_;
  parts.showPgmMessage = [&](const std::string& t, bool, int) { shown.push_back(t); };
  ASSERT_TRUE(TransferToCentral(p_, parts));
  // One log line for one argument: the three parts are joined by semicolons into a single string.
  EXPECT_EQ(logOf("TaskrunnerWin"), "&;" + home_.file("data") + "/;Haus.KEX\n");
  EXPECT_EQ(shown, std::vector<std::string>{kCompiledText});
  EXPECT_EQ(platform::SettingsStore("TaskrunnerWin\\FILES").readString("TRANSFILE", ""), "Haus.KEX");

  // The data folder still names the home folder, so the "/p/" expected below can come only from
  // the project file's path. A name without an extension simply gets .KEX.
  p_.CurrentProjectFile = "/p/Haus";
  EXPECT_EQ(transferArgument(p_), "&;/p/;Haus.KEX");
}

TEST_F(Transfer, ClientGetsLocalhostOnlyForAnEngineHereAndASecondClickRaisesIt) {
  place("Panorel");
  hardware::EngineState engine;
  bool called = false;
  p_.Einst.TaskRInCent = true;
  // The engine here is marked active, yet the project's engine is in the central, so the client
  // must still start without "localhost". That start logs an empty line.
  engine.SetPCTRActive(nullptr, true);
  StartPanorel(p_, engine, called);
  EXPECT_TRUE(called);
  EXPECT_EQ(logOf("Panorel"), "\n");
  // The second call can raise the client only once it is registered, so wait for that, at most
  // about three seconds.
  for (int i = 0; i < 300 && !platform::findProcess(kClientTitle); ++i) std::this_thread::sleep_for(10ms);
  StartPanorel(p_, engine, called);
  EXPECT_EQ(logOf("Panorel", 2), "\nRAISE\n");
  platform::requestClose(kClientTitle);
  // Waits until the client is gone; otherwise the next call would raise the old one instead of
  // starting it with the new argument.
  for (int i = 0; i < 300 && platform::findProcess(kClientTitle); ++i) std::this_thread::sleep_for(10ms);

  p_.Einst.TaskRInCent = false;
  StartPanorel(p_, engine, called);
  // CLOSE comes from the close request above, and "localhost" from the new start with the engine
  // no longer in the central.
  EXPECT_EQ(logOf("Panorel", 4), "\nRAISE\nCLOSE\nlocalhost\n");
}

TEST_F(Transfer, UpdaterGetsSourceAndIsReportedMissing) {
  // Asked before the updater is placed, so this is the missing case.
  EXPECT_FALSE(StartUpdater(p_, 'm'));
  place("OVTKUpdate");
  EXPECT_TRUE(StartUpdater(p_, 'm'));
  EXPECT_EQ(logOf("OVTKUpdate"), "m;C ;\n");
}

class Wizard : public Transfer {
 public:
  // The callbacks count or write into this fixture, so the wizard made from these parts must not
  // outlive it.
  ConnectionWizard::Parts parts() {
    ConnectionWizard::Parts x;
    x.port = &port_;
    x.showHardwareWindow = [this] { ++hardwareShown_; };
    // Plays the search for the own address; an empty ownAfterProbe_ means that none was found.
    x.probeOwnAddress = [this] { p_.Einst.IPAdrOwn = ownAfterProbe_; };
    return x;
  }
  // Has to be called before the wizard's create(), which works from the stored connection.
  static void connection(const char* name, const std::string& value) {
    platform::SettingsStore s("central\\CONNECTION");
    s.writeString(name, value);
    ASSERT_TRUE(s.save());
  }
  int hardwareShown_ = 0;
  std::string ownAfterProbe_ = "192.168.1.5";
};

TEST_F(Wizard, StepsTextsPortCheckAndTheConfigurationRun) {
  place("TaskrunnerWin");
  // Any port other than 2110 will do here: the first next() sets it to 2110 and warns once.
  connection("EXECP", "3000");
  connection("CENTIP", "192.168.1.20");
  connection("EXECC", "1");
  ConnectionWizard w(p_, parts());
  w.create();
  EXPECT_EQ(w.ActStep, 1);
  EXPECT_FALSE(w.backEnabled);
  EXPECT_EQ(w.text.size(), 4u);
  EXPECT_EQ(hardwareShown_, 0);
  // next() returns true only when the wizard is to close; false means it goes on or stays.
  EXPECT_FALSE(w.next(""));
  EXPECT_EQ(w.ActStep, 2);
  EXPECT_TRUE(w.backEnabled && w.inputShown);
  // The stored address is offered for editing, so the user does not start from an empty field.
  EXPECT_EQ(w.inputText, "192.168.1.20");
  EXPECT_EQ(w.header, "IP-Adresse der Zentrale");
  EXPECT_EQ(port_.warnings(),
            std::vector<std::string>{"Zentralenport wurde ver\xE4ndert und auf 2110 gesetzt."});
  w.back();
  EXPECT_FALSE(w.backEnabled);
  EXPECT_FALSE(w.inputShown);
  EXPECT_FALSE(w.next(""));
  EXPECT_EQ(port_.warnings().size(), 1u);  // 2110 now: silent
  EXPECT_FALSE(w.next("192.168.1.30"));
  EXPECT_EQ(w.ActStep, 3);
  EXPECT_EQ(platform::SettingsStore("central\\CONNECTION").readString("EXECIP", ""), "192.168.1.30");
  EXPECT_EQ(p_.Einst.IPCentr, "192.168.1.30");
  EXPECT_EQ(w.text, ConnectionWizard::FillStepText(3));
  EXPECT_TRUE(w.next(""));
  // The last step starts the control program with this argument in place of the transfer's folder
  // and file name.
  EXPECT_EQ(logOf("TaskrunnerWin"), "*A1\n");
}

TEST_F(Wizard, StoredPortZeroIsSilentAndAMissingOwnAddressShowsTheHardwareWindow) {
  connection("EXECP", "0");
  ownAfterProbe_ = "";
  ConnectionWizard w(p_, parts());
  w.create();
  EXPECT_EQ(hardwareShown_, 1);
  // This one warning comes from create(), so the unchanged count after next() shows that port 0 is
  // replaced silently, unlike the 3000 of the test above.
  ASSERT_EQ(port_.warnings().size(), 1u);
  EXPECT_FALSE(w.next(""));
  EXPECT_EQ(p_.Einst.PortTaskR, 2110);
  EXPECT_EQ(port_.warnings().size(), 1u);
  // Without an own address the connection cannot be completed: the hardware window is shown a
  // second time and the wizard ends before its third step.
  EXPECT_TRUE(w.next("10.0.0.1"));  // told to close
  EXPECT_EQ(hardwareShown_, 2);
  EXPECT_EQ(port_.warnings().back(),
            "Die eigene IP-Adresse muss ausgew\xE4hlt werden. Bitte vervollst\xE4ndigen Sie die "
            "Verbindungsdaten vor "
            "einem neuen Start des Verbindungsassistenten.");
}

TEST_F(Wizard, ConfigurationRunIsBounded) {
  // The program sleeps far longer than the limit of 200 ms set below. With exec the sleep takes
  // over the shell's process, so no second process is left behind it.
  std::ofstream(pgm_ + "TaskrunnerWin") << "#!/bin/sh\nexec sleep 30\n";
  fs::permissions(pgm_ + "TaskrunnerWin", fs::perms::owner_all);
  ConnectionWizard::Parts x = parts();
  x.timeoutMs = 200;
  ConnectionWizard w(p_, x);
  w.create();
  // Jumps straight to the last step, as the address steps play no part here.
  w.ActStep = 3;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(w.next(""));
  // Five seconds leave room for a slow machine and are still well below the 30 the program would
  // take.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
  EXPECT_EQ(port_.errors().size(), 1u);
}

}  // namespace
}  // namespace shell

// The FHZ programs run, watched and stopped for real over libVELMLIB.so:
// Fhz2000Link with a Python unit on port 909, Fhz1xxxLink on a socat
// pseudo-terminal with a Python unit behind it, and the XML-RPC stand-in
// that ignores "ENDPGM".
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/core/FhzInterfaces.h"
#include "configurator/hardware/core/FhzPrograms.h"
#include "configurator/hardware/core/tests/FakeCommLib.h"
#include "links/core/tests/NetSupport.h"
#include "platform/ProcessRegistry.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace hardware {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Texts = std::vector<std::string>;

class FhzProgramsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    // Waits made through the port really sleep, so that the started processes can make progress
    // meanwhile.
    port.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    ASSERT_TRUE(lib.load(ORV_BIN_DIR "/", port));
    ASSERT_GT(engine.port(), 0);
    // The registry title of a program is this folder plus its file name, which is why the tests
    // look it up by ProgramFolder + "/Fhz2000Link".
    p.ProgramFolder = std::filesystem::path(testsupport::builtProgram("Fhz2000Link")).parent_path().string();
    p.Einst.IPTaskR = "127.0.0.1";
    p.Einst.PortTaskR = engine.port();
    p.Einst.TaskRInCent = false;  // the engine on this PC
  }
  void TearDown() override {
    // Catches programs left behind by a test that an ASSERT ended early; they would hold their
    // port and their title into the next test.
    for (FhzProgram which : {FhzProgram::Fhz2000, FhzProgram::Fhz1xxx})
      if (programs.running(which)) programs.stop(which);
  }
  // Adds an interface to the project's list; index -1 means a new entry, so two calls give two
  // interfaces.
  void fhz(const std::string& name, const std::string& address, int kind) {
    FhzListEditor(p).confirm({name, address, kind}, -1);
  }
  // Stops the program and answers the time it took.
  std::chrono::milliseconds stopTimed(FhzProgram which) {
    // A steady clock keeps the time bounds valid even if the system time is set during the stop.
    const auto begun = Clock::now();
    programs.stop(which);
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begun);
  }

  testsupport::TempHome home;
  platform::testing::ScriptedPort port;
  VelmLib lib;
  linktest::FakeEngine engine;
  model::Project p;
  // Keeps references to the three members named here, so they must be declared before it.
  FhzPrograms programs{p, lib, port};
};

// Follows the panel through its states: running without units is "aktiv" in yellow, one unit
// signed on is "verbunden (1)" in lime, stopped is "nicht aktiv". The timer runs while a LAN
// interface is still missing and goes off after the stop.
TEST_F(FhzProgramsPeer, Fhz2000LinkIsFoundShowsItsSignedOnUnitsAndEndsOnItsStop) {
  home.write(".config/Velmorandi/Fhz2000Link.ini", "Bind=127.0.0.1\nStartDelayMs=50\n");
  fhz("LAN1", "SER1", FhzInputLan);
  fhz("LAN2", "SER2", FhzInputLan);
  ASSERT_TRUE(programs.StartFHZ2000Service());
  EXPECT_TRUE(programs.Fhz2000Started);
  platform::RegisteredProcess found;
  ASSERT_TRUE(platform::findProcess(p.ProgramFolder + "/Fhz2000Link", &found));
  // The link opens its port some time after the process is registered; refresh2000() needs it to
  // be listening to get an answer.
  ASSERT_TRUE(linktest::waitForPort(12000, 5s));
  programs.refresh2000();
  EXPECT_EQ(programs.panel2000.text, "aktiv");
  EXPECT_EQ(programs.panel2000.colour, PanelColour::Yellow);
  EXPECT_TRUE(programs.timerOn);

  // The unit signs on as SER1, the address of LAN1. Nothing signs on for SER2, so the count stays
  // at 1 of 2.
  testsupport::Child unit(
      testsupport::pythonScript("configurator/hardware/core/tests/FhzLanUnit.py", {"909", "SER1", "30"}));
  ASSERT_EQ(unit.waitForLine("READY", 10s), "READY");
  programs.refresh2000();
  EXPECT_EQ(programs.panel2000.text, "verbunden (1)");
  EXPECT_EQ(programs.panel2000.colour, PanelColour::Lime);
  EXPECT_TRUE(programs.timerOn);  // one of two LAN interfaces signed on
  EXPECT_FALSE(programs.panel2000.startEnabled);
  EXPECT_TRUE(programs.panel2000.stopEnabled);
  // A second start finds it running.
  ASSERT_TRUE(programs.StartFHZ2000Service());
  ASSERT_TRUE(platform::findProcess(p.ProgramFolder + "/Fhz2000Link", &found));

  const auto took = stopTimed(FhzProgram::Fhz2000);
  EXPECT_LT(took, 2500ms);  // "ENDPGM" ended it: no close request needed
  EXPECT_FALSE(platform::findProcess(p.ProgramFolder + "/Fhz2000Link"));
  EXPECT_FALSE(programs.Fhz2000Started);
  EXPECT_EQ(programs.panel2000.text, "nicht aktiv");
  EXPECT_FALSE(programs.timerOn);
  // The message with texts()[0] is evaluated just when the expectation fails, so an empty list is
  // not indexed.
  EXPECT_TRUE(port.texts().empty()) << port.texts()[0];
}

// The state letter of /proc/PID/stat ('Z' for <defunct>); '\0' once the
// process is gone.
char processState(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return '\0';
  // The program name stands in parentheses and may itself hold blanks or a ')', so the last ')' is
  // the one to search for. In "12 (a b) S" it is at 7 and the state letter at 9.
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() ? line[close + 2] : '\0';
}

// An ended child keeps its /proc entry in state 'Z' until its parent collects it, so '\0' proves
// that it was reaped and not merely ended.
TEST_F(FhzProgramsPeer, AProgramStartedHereIsReapedAsSoonAsItEndsAndCanBeStartedAgain) {
  home.write(".config/Velmorandi/Fhz2000Link.ini", "Bind=127.0.0.1\nStartDelayMs=50\n");
  fhz("LAN1", "SER1", FhzInputLan);
  ASSERT_TRUE(programs.StartFHZ2000Service());
  platform::RegisteredProcess first;
  ASSERT_TRUE(platform::findProcess(p.ProgramFolder + "/Fhz2000Link", &first));
  // Ended from outside while nothing here asks whether it runs.
  ASSERT_EQ(::kill(first.pid, SIGTERM), 0);
  char state = 'R';
  // Waits up to 5 s (250 times 20 ms) and reads /proc directly, because a call on programs could
  // do the reaping itself and hide that it had not happened before.
  for (int i = 0; i < 250 && state != '\0'; ++i) {
    std::this_thread::sleep_for(20ms);
    state = processState(first.pid);
  }
  EXPECT_EQ(state, '\0') << "the ended program stays <defunct>";
  EXPECT_FALSE(programs.running(FhzProgram::Fhz2000));
  ASSERT_TRUE(programs.StartFHZ2000Service());
  platform::RegisteredProcess second;
  ASSERT_TRUE(platform::findProcess(p.ProgramFolder + "/Fhz2000Link", &second));
  // A new pid shows that the second start made a new process and that the registry no longer
  // answers with the ended one.
  EXPECT_NE(second.pid, first.pid);
  EXPECT_LT(stopTimed(FhzProgram::Fhz2000), 2500ms);
  EXPECT_EQ(processState(second.pid), '\0');
}

// Covers the whole serial path: the stored "COM5" goes to the program as its argument, the ini
// file maps it to one end of the terminal pair, and the unit at the other end supplies the values
// that readUnit() returns.
TEST_F(FhzProgramsPeer, Fhz1xxxLinkGetsTheStoredComPortAndReportsTheUnitsValues) {
  const std::string a = home.file("ttyA"), b = home.file("ttyB");
  // Joins two pseudo-terminals, so that what is written to one end can be read at the other. The
  // link program opens ttyA, the Python unit ttyB.
  testsupport::Child socat({"/usr/bin/socat", "pty,raw,echo=0,link=" + a, "pty,raw,echo=0,link=" + b});
  // socat creates both links only after it has started; the loop gives it up to 2 s.
  for (int i = 0; i < 200 && !(std::filesystem::exists(a) && std::filesystem::exists(b)); ++i)
    std::this_thread::sleep_for(10ms);
  ASSERT_TRUE(std::filesystem::exists(b));
  testsupport::Child unit(
      {testsupport::python(), testsupport::sourceFile("links/fhz1xxx/tests/FakeFhzUnit.py"), b});
  ASSERT_EQ(unit.waitForLine("READY", 5s), "READY");
  // "COM5" is passed as stored; the program's setting maps it.
  home.write(".config/Velmorandi/Fhz1xxxLink.ini",
             "COM5=" + a + "\nPort=0\nBind=127.0.0.1\nStartDelayMs=50\n");
  // The entry must be in the list before SetFhzComPort() runs, which takes the port from it:
  // "tty5" is normalized to "COM5" and ends up in Einst.ComPort.
  fhz("USB", NormalizeFhzAddress("tty5", FhzInputPC), FhzInputPC);
  SetFhzComPort(p);
  ASSERT_EQ(p.Einst.ComPort, "COM5");
  EXPECT_EQ(programs.arguments(FhzProgram::Fhz1xxx),
            (Texts{"COM5", "127.0.0.1:" + std::to_string(engine.port())}));

  ASSERT_TRUE(programs.StartFHZ1xxxService());
  EXPECT_EQ(programs.panel1xxx.text, "aktiv");
  EXPECT_EQ(programs.panel1xxx.colour, PanelColour::Lime);
  ASSERT_TRUE(linktest::waitForPort(12001, 5s));
  ASSERT_FALSE(unit.waitForLine("RX ", 5s).empty());  // the program opened the port
  FhzUnitValues v;
  // A code of 0 means that the unit's answer has not arrived yet, so the values are read again for
  // up to 5 s.
  for (int i = 0; i < 50 && v.fhtCode == 0; ++i) {
    std::this_thread::sleep_for(100ms);
    v = programs.readUnit("COM5");
  }
  EXPECT_EQ(v.fhtCode, 0x5A);
  EXPECT_TRUE(v.serialRead);
  // The serial number is reported as decimal text: 0x12345678 becomes "305419896".
  EXPECT_EQ(v.serial, std::to_string(0x12345678));

  EXPECT_LT(stopTimed(FhzProgram::Fhz1xxx), 2500ms);
  EXPECT_FALSE(platform::findProcess(p.ProgramFolder + "/Fhz1xxxLink"));
  EXPECT_EQ(programs.panel1xxx.text, "nicht aktiv");
  EXPECT_TRUE(port.texts().empty());
}

// A program folder whose Fhz2000Link is the stand-in that ignores "ENDPGM"
// and SIGTERM.
std::string standInFolder(const testsupport::TempDir& dir) {
  const std::string script = dir.file("bin/Fhz2000Link");
  // exec lets Python take over the shell's process, so the pid that was started is the one that
  // ignores the stop and must be killed. $0 is the script's own path, so it registers under the
  // title the tests look for, and --ifcount 2 leads to "verbunden (2)".
  dir.write("bin/Fhz2000Link",
            "#!/bin/sh\nexec " + testsupport::python() + " " +
                testsupport::sourceFile("configurator/hardware/ui/tests/FhzProgramStandIn.py") +
                " 60 --ignore-end --ifcount 2 --register \"$0\"\n");
  ::chmod(script.c_str(), 0755);
  return dir.file("bin");
}

// stop() first asks and waits, and kills its own child only after at least 5 s. A kill that works
// is not an error, so no message is shown.
TEST_F(FhzProgramsPeer, AProgramStartedHereThatIgnoresItsStopIsKilledAtTheBound) {
  testsupport::TempDir dir;
  p.ProgramFolder = standInFolder(dir);
  fhz("LAN1", "SER1", FhzInputLan);
  fhz("LAN2", "SER2", FhzInputLan);
  ASSERT_TRUE(programs.StartFHZ2000Service());
  ASSERT_TRUE(linktest::waitForPort(12000, 5s));
  programs.refresh2000();
  EXPECT_EQ(programs.panel2000.text, "verbunden (2)");
  EXPECT_FALSE(programs.timerOn);  // every LAN interface signed on

  const auto took = stopTimed(FhzProgram::Fhz2000);
  EXPECT_GE(took, 5000ms);
  EXPECT_LT(took, 7000ms);
  EXPECT_FALSE(platform::findProcess(p.ProgramFolder + "/Fhz2000Link"));
  // The port no longer answers, so the process that held it is really gone, not just its
  // registration.
  EXPECT_FALSE(linktest::waitForPort(12000, 200ms));
  EXPECT_TRUE(port.texts().empty());
}

// Here the test starts the program, not programs. stop() may ask it to end, but when the wait is
// over it reports an error and leaves the process alone, and the panel goes on showing it as
// connected.
TEST_F(FhzProgramsPeer, AProgramStartedElsewhereIsNeverKilled) {
  testsupport::TempDir dir;
  p.ProgramFolder = standInFolder(dir);
  testsupport::Child foreign({p.ProgramFolder + "/Fhz2000Link"});
  // Registration comes from the script itself, some time after the start; without this wait of up
  // to 4 s StartFHZ2000Service() could miss it and start a second one.
  for (int i = 0; i < 200 && !platform::findProcess(p.ProgramFolder + "/Fhz2000Link"); ++i)
    std::this_thread::sleep_for(20ms);
  ASSERT_TRUE(linktest::waitForPort(12000, 5s));
  ASSERT_TRUE(programs.StartFHZ2000Service());  // found: not started again
  EXPECT_FALSE(programs.Fhz2000Started);
  const auto took = stopTimed(FhzProgram::Fhz2000);
  EXPECT_LT(took, 7000ms);
  EXPECT_TRUE(foreign.running());
  EXPECT_EQ(port.errors(),
            (Texts{"Die FHZ-Interface-Software " + p.ProgramFolder + "/Fhz2000Link hat sich nicht beendet"}));
  EXPECT_EQ(programs.panel2000.text, "verbunden (2)");
  // It ignores the polite ways to end, and TearDown would otherwise find it running and wait
  // through another stop().
  foreign.kill();
}

// Uses a fake library whose commands fail, so that stop() has to fall back on the close request.
// The program is started by the test and found through its registered title.
TEST(FhzProgramsStop, AFailedEndIsReportedAndTheCloseRequestStillEndsTheProgram) {
  testsupport::TempHome home;
  testsupport::TempDir dir;
  model::Project p;
  p.ProgramFolder = dir.path();
  p.Einst.IPTaskR = "127.0.0.1";
  p.Einst.TaskRInCent = false;
  testing::FakeCommLib lib;
  lib.defaults["Command"] = -1;  // "ENDPGM" does not get through
  platform::testing::ScriptedPort port;
  port.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  FhzPrograms programs(p, lib, port);
  // HardwareDisabled suppresses just the error message: in both passes "ENDPGM" is still sent and
  // the program still ended.
  for (const bool hardwareOff : {false, true}) {
    SCOPED_TRACE(hardwareOff);
    p.Einst.HardwareDisabled = hardwareOff;
    // Messages of the first pass would otherwise be counted in the second, which expects none.
    port.clear();
    const std::string title = programs.title(FhzProgram::Fhz1xxx);
    testsupport::Child program(testsupport::pythonScript(
        "configurator/hardware/ui/tests/FhzProgramStandIn.py", {"60", "--register", title}));
    ASSERT_FALSE(program.waitForLine("PORT", 10s).empty());
    ASSERT_TRUE(platform::findProcess(title));
    programs.stop(FhzProgram::Fhz1xxx);
    // 128 plus the signal number, here 143, is the usual exit status for an end by SIGTERM; a kill
    // would give 137.
    EXPECT_EQ(program.wait(1s), 128 + SIGTERM);  // the close request
    EXPECT_EQ(port.errors(), hardwareOff ? Texts{} : Texts{"Error sending END to FHZ1xxx-Interface"});
    EXPECT_EQ(lib.callsOf("Command").back(), "ENDPGM 127.0.0.1 12001");
  }
  // A program that cannot be started.
  p.Einst.ComPort = "COM5";
  port.clear();
  // The program folder is a temporary directory into which nothing was written, so there is no
  // file to start for either program.
  EXPECT_FALSE(programs.StartFHZ1xxxService());
  EXPECT_EQ(port.errors(), Texts{kFhzStartError});
  EXPECT_FALSE(programs.StartFHZ2000Service());
  EXPECT_FALSE(programs.Fhz2000Started);
}

}  // namespace
}  // namespace hardware

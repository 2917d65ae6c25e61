// The graphical programs the hardware window starts, for real and
// offscreen: a running TaskrunnerWin is closed before the new one starts
// with the connection settings written; RadioConf runs once.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "configurator/hardware/core/PcPrograms.h"
#include "platform/ProcessRegistry.h"
#include "platform/SettingsStore.h"
#include "platform/testing/ScriptedPort.h"
#include "testsupport/Child.h"
#include "testsupport/Programs.h"
#include "testsupport/TempHome.h"

namespace hardware {
namespace {

using namespace std::chrono_literals;
using Texts = std::vector<std::string>;

// The pids of the running processes of this executable started in this
// test's home (other tests may run the same program at the same time).
bool inHome(pid_t pid, const std::string& runtimeDir) {
  // The kernel separates the entries of environ with NUL bytes, so getline splits at '\0'. An
  // entry must match as a whole, so a runtime folder that merely begins with the wanted path does
  // not count. If the process has ended or its file may not be read, the stream fails and the
  // answer is false.
  std::ifstream in("/proc/" + std::to_string(pid) + "/environ", std::ios::binary);
  const std::string wanted = "XDG_RUNTIME_DIR=" + runtimeDir;
  for (std::string entry; std::getline(in, entry, '\0');)
    if (entry == wanted) return true;
  return false;
}

std::vector<pid_t> processesOf(const std::string& executable, const std::string& runtimeDir) {
  std::vector<pid_t> out;
  DIR* proc = ::opendir("/proc");
  if (!proc) return out;
  while (const dirent* e = ::readdir(proc)) {
    // atol gives 0 for names that are not numbers, such as "self" or "meminfo", so the next line
    // drops them.
    const pid_t pid = static_cast<pid_t>(std::atol(e->d_name));
    if (pid <= 0) continue;
    std::error_code ec;
    // With the error code, a process that ends between readdir and this call, or whose link may
    // not be read, is passed over instead of throwing.
    const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
    if (!ec && exe == executable && inHome(pid, runtimeDir)) out.push_back(pid);
  }
  ::closedir(proc);
  return out;
}

bool registered(const std::string& title, pid_t* pid = nullptr) {
  platform::RegisteredProcess found;
  // A started program needs time to register itself, so the look-up is repeated: 500 tries with 20
  // ms between them wait about 10 seconds before giving up.
  for (int i = 0; i < 500; ++i) {
    if (platform::findProcess(title, &found)) {
      if (pid) *pid = found.pid;
      return true;
    }
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Counterpart of registered() with the same limit of about 10 seconds; it waits for the title to
// disappear from the registry.
bool gone(const std::string& title) {
  for (int i = 0; i < 500; ++i) {
    if (!platform::findProcess(title)) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

class PcProgramsPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The wait really sleeps, because the programs are separate processes and need real time to
    // start, register or end.
    port.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
    p.ProgramFolder =
        std::filesystem::path(testsupport::builtProgram("TaskrunnerWin")).parent_path().string();
  }
  // The order of these members matters: the temporary home exists before the others and outlives
  // them, and pc is built from p and port, which therefore stand above it. Settings that a test
  // changes in p afterwards still reach pc.
  testsupport::TempHome home;
  platform::testing::ScriptedPort port;
  model::Project p;
  PcPrograms pc{p, port, nullptr};
};

TEST_F(PcProgramsPeer, ARunningControlProgramIsClosedBeforeTheNewOneStartsWithTheSettingsWritten) {
  testsupport::Child old({p.ProgramFolder + "/TaskrunnerWin"});
  pid_t first = 0;
  ASSERT_TRUE(registered(kTaskrunnerWinTitle, &first));
  // This makes sure that the title belongs to the child started here, so that the later comparison
  // of the pids means something.
  ASSERT_EQ(first, old.pid());
  p.Einst.IPCentr = "10.4.4.4";
  p.Einst.IPTaskR = "10.4.4.5";
  p.Einst.PortTaskR = 2112;
  ASSERT_TRUE(pc.StartTaskrunnerWin());
  // The old one had ended when the new one was started.
  EXPECT_EQ(old.wait(1s), 0);
  pid_t second = 0;
  ASSERT_TRUE(registered(kTaskrunnerWinTitle, &second));
  EXPECT_NE(second, first);
  // The defaults "" and 0 differ from the expected values, so a key that was not written fails the
  // test.
  platform::SettingsStore con("central\\CONNECTION");
  EXPECT_EQ(con.readString("CENTIP", ""), "10.4.4.4");
  EXPECT_EQ(con.readString("EXECIP", ""), "10.4.4.5");
  EXPECT_EQ(con.readInteger("EXECP", 0), 2112);
  EXPECT_TRUE(port.texts().empty());
  // The second program is not held by a Child object, so the test has to close it by its title and
  // wait for its entry to go.
  ASSERT_TRUE(platform::requestClose(kTaskrunnerWinTitle));
  EXPECT_TRUE(gone(kTaskrunnerWinTitle));
}

TEST_F(PcProgramsPeer, RadioConfRunsOnceAndASecondPressOnlyRaisesIt) {
  const std::string folder = home.dataHome() + "/Velmorandi/BidCoS-Service/";
  std::filesystem::create_directories(folder);
  std::filesystem::copy_file(testsupport::sourceFile("radioconf/core/tests/fixtures/bidcos.conf"),
                             folder + "bidcos.conf");
  const std::string program = p.ProgramFolder + "/RadioConf";
  pc.bidcos.stopEnabled = true;  // the service runs
  pc.configureBidCos();
  pid_t first = 0;
  ASSERT_TRUE(registered(kRadioConfTitle, &first));
  pc.configureBidCos();
  // A wrongly started second process would need a moment to appear in /proc; without this pause
  // the check could pass too early.
  std::this_thread::sleep_for(1s);
  // Comparing the whole list catches both an additional process and a first one that was replaced
  // by another.
  EXPECT_EQ(processesOf(program, home.runtimeDir()), std::vector<pid_t>{first});
  const std::string restart =
      "Bitte denken Sie daran, dass nach der \xC4nderung der Konfiguration der BidCoS-Service neu gestartet "
      "werden muss";
  // The reminder comes with each press, also with the one that starts nothing, hence twice.
  EXPECT_EQ(port.texts(), (Texts{restart, restart}));
  ASSERT_TRUE(platform::requestClose(kRadioConfTitle));
  EXPECT_TRUE(gone(kRadioConfTitle));
}

}  // namespace
}  // namespace hardware

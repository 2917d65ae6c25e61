// The shell core with the real engine, communication library and FHZ
// interface program placed in its program folder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "configurator/shell/core/tests/ShellFixture.h"
#include "platform/ProcessRegistry.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"

namespace shell {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs the shell against real child processes in a temporary program folder. A test starts the
// programs it needs, calls useLibrary() if calls into the engine are wanted, then creates the
// shell and ticks its timer once before looking at the engine state.
class RealProgramsTest : public testing::ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    pgm_ = home_.file("pgm") + "/";
    // Processes are looked up by their full path in this folder, so the programs have to be
    // started from here and not from the build folder.
    for (const char* name : {"Taskrunner", "Fhz2000Link", "libVELMLIB.so"}) place(name);
    // This PC runs the engine.
    setting("k-varenta\\INITALL", "CENTTYPENAME", "PC");
    setting("central\\CONNECTION", "EXECIP", "127.0.0.1");
  }
  void place(const std::string& name) {
    std::error_code ec;
    // A hard link avoids copying the binaries but fails across file systems; then the file is
    // copied.
    fs::create_hard_link(std::string(ORV_BIN_DIR) + "/" + name, pgm_ + name, ec);
    if (ec) fs::copy_file(std::string(ORV_BIN_DIR) + "/" + name, pgm_ + name);
  }
  // Polls up to 500 times with 20 ms pauses, about ten seconds, and checks once more after the
  // last pause.
  static bool waitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 500; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(20ms);
    }
    return done();
  }
  // The example house compiled by OVCompile, run by the engine without
  // hardware; its port is written to the settings.
  void startEngine() {
    std::ifstream in(std::string(ORV_SOURCE_DIR) + "/examples/house/Act_File.$$$", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string source = s.str();
    const std::string from = "HDWIP=127.0.0.1;127.0.0.1;2110";
    // Stops here if the example no longer contains the text; replace() with npos as its position
    // would throw.
    ASSERT_NE(source.find(from), std::string::npos);
    // Port 0 lets the system pick a free port, so the test does not collide with another engine on
    // 2110. The port really taken is found below from the process.
    source.replace(source.find(from), from.size(), "HDWIP=127.0.0.1;127.0.0.1;0");
    home_.write("Act_File.$$$", source);
    // Has to finish before the engine starts, as the engine runs the Act_File.KEX that comes out
    // of it.
    testsupport::Child compiler(
        {std::string(ORV_BIN_DIR) + "/OVCompile", home_.file("Act_File.$$$"), std::string(ORV_BIN_DIR)});
    ASSERT_EQ(compiler.wait(60s), 0) << compiler.err();
    engine_ = std::make_unique<testsupport::Child>(
        std::vector<std::string>{pgm_ + "Taskrunner", home_.file("Act_File.KEX"), "NOHDW"},
        testsupport::ChildOptions{{}, home_.path()});
    const int port = testsupport::waitForListeningPort(engine_->pid(), {}, 20s);
    ASSERT_GT(port, 0) << engine_->err();
    ASSERT_TRUE(testsupport::waitForPort(port, 10s));
    // Written only once the port is known and accepts connections, and before the tests create
    // their shell.
    setting("central\\CONNECTION", "EXECP", std::to_string(port));
    ASSERT_TRUE(waitFor([&] { return platform::findProcess(pgm_ + "Taskrunner"); }));
  }
  // Fhz2000Link in PC mode with its ports moved by its .ini.
  void startLink() {
    fs::create_directories(home_.configHome() + "/Velmorandi");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program that reads it starts.
    std::ofstream(home_.configHome() + "/Velmorandi/Fhz2000Link.ini")
        << "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n";
    link_ =
        std::make_unique<testsupport::Child>(std::vector<std::string>{pgm_ + "Fhz2000Link", "127.0.0.1:1"},
                                             testsupport::ChildOptions{{}, home_.path()});
    ASSERT_TRUE(waitFor([&] { return platform::findProcess(pgm_ + "Fhz2000Link"); })) << link_->err();
  }
  // Must come before shellWithLibrary(), which hands velmlib_ to the shell when it creates it.
  void useLibrary() {
    ASSERT_TRUE(lib_.load(pgm_, port_));
    velmlib_ = &lib_;
  }
  Shell& shellWithLibrary() {
    ShellParts parts{&port_, &clock_, &files_, &services_, &view_};
    parts.velmlib = velmlib_;
    // Replaces the shell of an earlier call, so a reference returned before is no longer valid.
    shell_ = std::make_unique<Shell>(p_, parts);
    shell_->formCreate(pgm_, home_.path());
    return *shell_;
  }

  std::string pgm_;
  hardware::VelmLib lib_;
  // Stays null unless useLibrary() was called; the shell then works without the library.
  const hardware::VelmLib* velmlib_ = nullptr;
  std::unique_ptr<testsupport::Child> engine_, link_;
};

TEST_F(RealProgramsTest, RunningEngineIsFoundAndItsVersionReachesTheEnginePanel) {
  // An ASSERT inside a helper only leaves that helper; this wrapper ends the test as well.
  ASSERT_NO_FATAL_FAILURE(startEngine());
  useLibrary();
  Shell& s = shellWithLibrary();
  s.timerTick();
  EXPECT_TRUE(s.engine.PCTRActive);
  EXPECT_EQ(s.engine.version, "3.90 - 210608");
  EXPECT_EQ(s.engine.panelText, "aktiv");
  EXPECT_TRUE(view_.engineShown);
  EXPECT_EQ(view_.wizardCaption, "Ausf\xFChrung &beenden");
}

TEST_F(RealProgramsTest, WithoutTheLibraryTheEngineShowsActiveAndNoCallIsMade) {
  ASSERT_NO_FATAL_FAILURE(startEngine());
  Shell& s = shellWithLibrary();
  s.timerTick();
  // The engine is recognised by its process, so it shows as active although its version cannot be
  // asked for and stays empty.
  EXPECT_TRUE(s.engine.PCTRActive);
  EXPECT_EQ(s.engine.version, "");
  EXPECT_TRUE(view_.engineShown);
  EXPECT_TRUE(engine_->running());
}

TEST_F(RealProgramsTest, CloseEndsTheInterfaceProgramOnlyWithoutTheEngine) {
  // The same interface program runs through both halves: the first close must spare it because the
  // engine is active, the second must end it.
  ASSERT_NO_FATAL_FAILURE(startLink());
  {
    ASSERT_NO_FATAL_FAILURE(startEngine());
    Shell& s = shellWithLibrary();
    s.timerTick();
    ASSERT_TRUE(s.engine.PCTRActive);
    ASSERT_TRUE(s.formClose());
    EXPECT_TRUE(link_->running());
    engine_->terminate();
    // The next shell must not find the engine any more, so the test waits until the process has
    // really gone.
    ASSERT_TRUE(waitFor([&] { return !platform::findProcess(pgm_ + "Taskrunner"); }));
  }
  Shell& s = shellWithLibrary();
  s.timerTick();
  ASSERT_FALSE(s.engine.PCTRActive);
  // Together with the inactive engine this is the precondition for the close to end the interface
  // program.
  ASSERT_FALSE(p_.Einst.TaskRInCent);
  // Makes the shell's waits take real time, which the other process needs in order to shut down.
  port_.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  ASSERT_TRUE(s.formClose());
  // Exit code 0 shows that the program ended in an orderly way and was not killed by a signal.
  EXPECT_EQ(link_->wait(10s), 0);
  EXPECT_FALSE(platform::findProcess(pgm_ + "Fhz2000Link"));
}

}  // namespace
}  // namespace shell

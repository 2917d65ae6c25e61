// The shell core with the real engine, communication library and FHZ
// interface program placed in its program folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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

class RealProgramsTest : public testing::ShellFixture {
 public:
  void SetUp() override {
    ShellFixture::SetUp();
    pgm_ = home_.file("pgm") + "/";
    for (const char* name : {"Taskrunner", "Fhz2000Link", "libVELMLIB.so"}) place(name);
    // This PC runs the engine.
    setting("k-varenta\\INITALL", "CENTTYPENAME", "PC");
    setting("central\\CONNECTION", "EXECIP", "127.0.0.1");
  }
  void place(const std::string& name) {
    std::error_code ec;
    fs::create_hard_link(std::string(ORV_BIN_DIR) + "/" + name, pgm_ + name, ec);
    if (ec) fs::copy_file(std::string(ORV_BIN_DIR) + "/" + name, pgm_ + name);
  }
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
    ASSERT_NE(source.find(from), std::string::npos);
    source.replace(source.find(from), from.size(), "HDWIP=127.0.0.1;127.0.0.1;0");
    home_.write("Act_File.$$$", source);
    testsupport::Child compiler(
        {std::string(ORV_BIN_DIR) + "/OVCompile", home_.file("Act_File.$$$"), std::string(ORV_BIN_DIR)});
    ASSERT_EQ(compiler.wait(60s), 0) << compiler.err();
    engine_ = std::make_unique<testsupport::Child>(
        std::vector<std::string>{pgm_ + "Taskrunner", home_.file("Act_File.KEX"), "NOHDW"}, inHome());
    const int port = testsupport::waitForListeningPort(engine_->pid(), {}, 20s);
    ASSERT_GT(port, 0) << engine_->err();
    ASSERT_TRUE(testsupport::waitForPort(port, 10s));
    setting("central\\CONNECTION", "EXECP", std::to_string(port));
    ASSERT_TRUE(waitFor([&] { return platform::findProcess(pgm_ + "Taskrunner"); }));
  }
  // Fhz2000Link in PC mode with its ports moved by its .ini.
  void startLink() {
    fs::create_directories(home_.configHome() + "/Velmorandi");
    std::ofstream(home_.configHome() + "/Velmorandi/Fhz2000Link.ini")
        << "Port=0\nRpcPort=0\nBind=127.0.0.1\nStartDelayMs=50\n";
    link_ = std::make_unique<testsupport::Child>(
        std::vector<std::string>{pgm_ + "Fhz2000Link", "127.0.0.1:1"}, inHome());
    ASSERT_TRUE(waitFor([&] { return platform::findProcess(pgm_ + "Fhz2000Link"); })) << link_->err();
  }
  testsupport::ChildOptions inHome() const {
    testsupport::ChildOptions o;
    o.workDir = home_.path();
    return o;
  }
  void useLibrary() {
    ASSERT_TRUE(lib_.load(pgm_, port_));
    velmlib_ = &lib_;
  }
  Shell& shellWithLibrary() {
    ShellParts parts = partsOf();
    parts.velmlib = velmlib_;
    shell_ = std::make_unique<Shell>(p_, parts);
    shell_->formCreate(pgm_, home_.path());
    return *shell_;
  }

  std::string pgm_;
  hardware::VelmLib lib_;
  const hardware::VelmLib* velmlib_ = nullptr;
  std::unique_ptr<testsupport::Child> engine_, link_;
};

TEST_F(RealProgramsTest, RunningEngineIsFoundAndItsVersionReachesTheEnginePanel) {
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
  EXPECT_TRUE(s.engine.PCTRActive);
  EXPECT_EQ(s.engine.version, "");
  EXPECT_TRUE(view_.engineShown);
  EXPECT_TRUE(engine_->running());
}

TEST_F(RealProgramsTest, CloseEndsTheInterfaceProgramOnlyWithoutTheEngine) {
  ASSERT_NO_FATAL_FAILURE(startLink());
  {
    ASSERT_NO_FATAL_FAILURE(startEngine());
    Shell& s = shellWithLibrary();
    s.timerTick();
    ASSERT_TRUE(s.engine.PCTRActive);
    ASSERT_TRUE(s.formClose());
    EXPECT_TRUE(link_->running());
    engine_->terminate();
    ASSERT_TRUE(waitFor([&] { return !platform::findProcess(pgm_ + "Taskrunner"); }));
  }
  Shell& s = shellWithLibrary();
  s.timerTick();
  ASSERT_FALSE(s.engine.PCTRActive);
  ASSERT_FALSE(p_.Einst.TaskRInCent);
  port_.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  ASSERT_TRUE(s.formClose());
  EXPECT_EQ(link_->wait(10s), 0);
  EXPECT_FALSE(platform::findProcess(pgm_ + "Fhz2000Link"));
}

// A program that stays: it counts the close requests it ignores.
TEST_F(RealProgramsTest, ProgramThatStaysGetsABoundedNumberOfCloseRequests) {
  int counts[2];
  ASSERT_EQ(::pipe(counts), 0);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    static int out = counts[1];
    struct sigaction sa {};
    sa.sa_handler = [](int) {
      const char c = 't';
      if (::write(out, &c, 1) < 0) ::_exit(2);
    };
    ::sigaction(SIGTERM, &sa, nullptr);
    const bool ok = platform::registerProcess(pgm_ + "Fhz1xxxLink");
    if (::write(ready[1], ok ? "1" : "0", 1) < 0) ::_exit(2);
    for (;;) ::pause();
  }
  ::close(counts[1]);
  char r = 0;
  ASSERT_EQ(::read(ready[0], &r, 1), 1);
  ASSERT_EQ(r, '1');
  Shell& s = shellWithLibrary();
  s.timerTick();
  ASSERT_FALSE(p_.Einst.TaskRInCent);
  port_.runEvents = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  const auto t0 = std::chrono::steady_clock::now();
  EXPECT_TRUE(s.formClose());
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 15s);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  std::string got;
  char buf[64];
  for (ssize_t n; (n = ::read(counts[0], buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
  ::close(counts[0]);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(got.size(), static_cast<std::size_t>(kCloseRounds));
}

}  // namespace
}  // namespace shell

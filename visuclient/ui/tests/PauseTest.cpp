// The built Panorel, stopped for longer than the pause limit (the computer
// slept): when it runs again it signs off its slot and signs on anew.
#include <gtest/gtest.h>
#include <signal.h>

#include <thread>

#include "platform/SettingsStore.h"
#include "testsupport/Child.h"
#include "testsupport/Programs.h"
#include "testsupport/StandIn.h"
#include "testsupport/TempHome.h"
#include "visuclient/tests/FakeEngineCalls.h"

namespace {

using namespace std::chrono_literals;

// Collects calls until one starts with prefix, for at most the wait.
bool waitForCall(const testsupport::StandIn& engine, const std::string& prefix,
                 std::vector<std::string>& seen, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < end) {
    for (const std::string& c : visutest::engineCommands(engine)) {
      seen.push_back(c);
      if (c.rfind(prefix, 0) == 0) return true;
    }
    std::this_thread::sleep_for(100ms);
  }
  return false;
}

TEST(PanorelPause, StoppedOverTwoMinutesSignsOffAndOnAgain) {
  testsupport::TempHome home;
  testsupport::StandIn engine("visuclient/tests/FakeEngine.py", {"400"});
  ASSERT_TRUE(engine.running());
  platform::SettingsStore connect("Panorel\\CONNECT");
  connect.writeString("IPADRC", "127.0.0.1");
  connect.writeInteger("IPPORTC", engine.port());
  connect.writeInteger("IPPORTO", 0);
  connect.writeBool("AUTOCON", true);
  connect.writeBool("ALIVECHECK", false);  // only the pause rule acts
  ASSERT_TRUE(connect.save());
  platform::SettingsStore startVal("Panorel\\STARTVAL");
  startVal.writeString("DIRBMP", home.dataHome() + "/");
  ASSERT_TRUE(startVal.save());

  testsupport::ChildOptions options;
  options.env = {"QT_QPA_PLATFORM=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
  testsupport::Child panorel({testsupport::builtProgram("Panorel")}, options);
  std::vector<std::string> seen;
  ASSERT_TRUE(waitForCall(engine, "1000", seen, 20s)) << panorel.err();
  // The alive timer ticks once (every 5 s) before the pause.
  std::this_thread::sleep_for(7s);
  visutest::engineCommands(engine);

  panorel.signal(SIGSTOP);
  std::this_thread::sleep_for(125s);
  panorel.signal(SIGCONT);
  seen.clear();
  ASSERT_TRUE(waitForCall(engine, "1000", seen, 20s));
  EXPECT_EQ(seen, (std::vector<std::string>{"1002 0", "1001 127.0.0.1;0", "1000"}));
  EXPECT_TRUE(panorel.running());
  panorel.terminate();
}

}  // namespace

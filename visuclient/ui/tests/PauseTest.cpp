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

namespace {

using namespace std::chrono_literals;

// The comtaskrunner calls since the last look: code and request.
std::vector<std::string> commands(const testsupport::StandIn& engine) {
  std::vector<std::string> out;
  XmlRpc::XmlRpcValue calls = engine.takeCalls();
  for (int i = 0; i < calls.size(); ++i) {
    if (std::string(calls[i][0]) != "comtaskrunner") continue;
    std::string line = std::to_string(int(calls[i][1][0][1]));
    if (calls[i][1].size() > 1) line += " " + std::string(calls[i][1][1][1]);
    out.push_back(line);
  }
  return out;
}

// Collects calls until one starts with prefix, for at most the wait.
bool waitForCall(const testsupport::StandIn& engine, const std::string& prefix,
                 std::vector<std::string>& seen, std::chrono::milliseconds wait) {
  const auto end = std::chrono::steady_clock::now() + wait;
  while (std::chrono::steady_clock::now() < end) {
    for (const std::string& c : commands(engine)) {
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

  testsupport::ChildOptions options;
  options.env = {"QT_QPA_PLATFORM=offscreen", "ASAN_OPTIONS=detect_leaks=0"};
  testsupport::Child panorel({testsupport::builtProgram("Panorel")}, options);
  std::vector<std::string> seen;
  ASSERT_TRUE(waitForCall(engine, "1000", seen, 20s)) << panorel.err();
  // The alive timer ticks once (every 5 s) before the pause.
  std::this_thread::sleep_for(7s);
  commands(engine);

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

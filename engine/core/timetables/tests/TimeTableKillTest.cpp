// Taskrunner killed with SIGKILL again and again while a client rewrites
// an object's switching times through the command channel: every start
// finds one whole version of "ObjTT.TCF" and removes the temporary files of
// the rewrites that the kills cut off.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/core/tests/KillLoop.h"
#include "engine/core/tests/Spawn.h"
#include "engine/taskrunner/tests/FixtureHouse.h"
#include "testsupport/Ports.h"
#include "xmlrpc/XmlRpcClient.h"
#include "xmlrpc/tests/PeerSupport.h"

namespace {

using engine::testing::TempFolder;
using namespace std::chrono_literals;

const std::string kBin = ORV_BIN_DIR;

// Refused connections while the engine starts are expected.
class QuietErrors : public XmlRpc::XmlRpcErrorHandler {
 public:
  QuietErrors() { setErrorHandler(this); }
  ~QuietErrors() override { setErrorHandler(nullptr); }
  void error(const char*) override {}
};

TEST(TimeTableKill, TheEngineKilledWhileAClientRewritesLeavesAWholeFile) {
  TempFolder dir;
  // Port 0: each start of the engine binds a free port, read back from it.
  ASSERT_EQ(engine::testing::compileFixtureHouse(
                dir, "engine/core/timetables/tests/fixtures/house/Act_File.$$$", 0),
            "");
  std::atomic<int> port{-1};

  // The program file's times, a short edit and a long one.
  std::string longRequest = "O&LICHT&300";
  std::string longFile = "O&LICHT&300\n";
  for (int i = 0; i < 300; ++i) {
    longRequest += ";" + std::to_string(i % 2) + "&127&" + std::to_string(i * 120) + "&0";
    longFile += std::to_string(i % 2) + ";127;" + std::to_string(i * 120) + ";0\n";
  }
  const std::string requests[] = {"O&LICHT&1;1&127&25240&0;", longRequest + ";"};
  const std::string versions[] = {"O&LICHT&2\n1;127;25205;0\n0;127;25215;0\n", "O&LICHT&1\n1;127;25240;0\n",
                                  longFile};

  QuietErrors quiet;
  std::atomic<bool> stop{false};
  std::atomic<int> answered{0};
  std::thread client([&] {
    for (unsigned i = 0; !stop.load(); ++i) {
      const int now = port.load();
      if (now <= 0) {
        std::this_thread::sleep_for(1ms);
        continue;
      }
      const std::string url = "xmlrpc://127.0.0.1:" + std::to_string(now);
      XmlRpc::XmlRpcClient c(url.c_str());
      XmlRpc::XmlRpcValue params, result;
      params[0] = 1111;
      params[1] = requests[i % 2];
      if (c.execute("comtaskrunner", params, result) && !c.isFault())
        answered.fetch_add(1);
      else
        std::this_thread::sleep_for(1ms);
    }
  });

  // Killed after a few answered edits, at a moment within the next ones.
  std::mt19937 random(4711);
  int before = 0, edits = 0;
  const std::string times = dir.file("ObjTT.TCF");
  std::vector<std::string> leftBefore;
  int leftovers = 0;
  // Each trial starts a real engine: a loaded machine needs more than the
  // default bound for all 200.
  engine::testing::KillLoop loop;
  loop.bound = std::chrono::seconds(240);
  const int trials = engine::testing::runKillLoop(
      loop,
      [&] {
        before = answered.load();
        port.store(-1);
        const pid_t engine =
            engine::testing::spawnIn(dir.path(), {kBin + "/Taskrunner", "Act_File.KEX", "NOHDW"});
        if (engine > 0) port.store(testsupport::waitForListeningPort(engine, {}, 20s));
        edits = 1 + static_cast<int>(random() % 4);
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (engine > 0 && answered.load() < before + edits && std::chrono::steady_clock::now() < deadline)
          std::this_thread::sleep_for(200us);
        return engine;
      },
      [&](int trial) {
        EXPECT_GE(answered.load(), before + edits) << "trial " << trial << ": the engine did not answer";
        const std::string text = dir.read("ObjTT.TCF");
        EXPECT_TRUE(text == versions[0] || text == versions[1] || text == versions[2])
            << "trial " << trial << ":\n"
            << text;
        // What the kill before this start left is gone.
        for (const std::string& t : leftBefore)
          EXPECT_FALSE(std::filesystem::exists(t)) << "trial " << trial << ": " << t;
        leftBefore = engine::testing::tempFilesOf(times);
        leftovers += static_cast<int>(leftBefore.size());
        return answered.load() >= before + edits &&
               (text == versions[0] || text == versions[1] || text == versions[2]);
      });
  std::printf("temporary files left by the kills: %d\n", leftovers);
  // One more start, ended in order once it has answered, leaves none.
  before = answered.load();
  const pid_t engine = engine::testing::spawnIn(dir.path(), {kBin + "/Taskrunner", "Act_File.KEX", "NOHDW"});
  ASSERT_GT(engine, 0);
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (answered.load() < before + 1 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(200us);
  stop.store(true);
  client.join();
  ::kill(engine, SIGTERM);
  EXPECT_EQ(engine::testing::waitFor(engine), 1);
  EXPECT_EQ(engine::testing::tempFilesOf(times), std::vector<std::string>{});
  EXPECT_EQ(trials, 200);
}

}  // namespace

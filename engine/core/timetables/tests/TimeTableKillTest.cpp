// Taskrunner killed with SIGKILL again and again while a client rewrites
// an object's switching times through the command channel: every start
// finds one whole version of "ObjTT.TCF".
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <thread>

#include "engine/taskrunner/tests/FixtureHouse.h"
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

pid_t startEngine(const std::string& folder) {
  const std::string engine = kBin + "/Taskrunner";
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::execl(engine.c_str(), engine.c_str(), "Act_File.KEX", "NOHDW", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

TEST(TimeTableKill, TheEngineKilledWhileAClientRewritesLeavesAWholeFile) {
  TempFolder dir;
  const int port = engine::testing::freePort();
  ASSERT_EQ(engine::testing::compileFixtureHouse(
                dir, "engine/core/timetables/tests/fixtures/house/Act_File.$$$", port),
            "");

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
    const std::string url = "xmlrpc://127.0.0.1:" + std::to_string(port);
    for (unsigned i = 0; !stop.load(); ++i) {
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

  std::mt19937 random(4711);
  int trial = 0;
  for (; trial < 200; ++trial) {
    const int before = answered.load();
    const pid_t engine = startEngine(dir.path());
    ASSERT_GT(engine, 0);
    // Killed after a few answered edits, at a moment within the next ones.
    const int edits = 1 + static_cast<int>(random() % 4);
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (answered.load() < before + edits && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(200us);
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(engine, SIGKILL);
    int status = 0;
    ::waitpid(engine, &status, 0);
    ASSERT_GE(answered.load(), before + edits) << "trial " << trial << ": the engine did not answer";
    const std::string text = dir.read("ObjTT.TCF");
    ASSERT_TRUE(text == versions[0] || text == versions[1] || text == versions[2])
        << "trial " << trial << ":\n"
        << text;
  }
  stop.store(true);
  client.join();
  EXPECT_EQ(trial, 200);
}

}  // namespace

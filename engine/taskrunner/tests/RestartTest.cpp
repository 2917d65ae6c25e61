// Stop and restart of an execution run inside one engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/taskrunner/Engine.h"
#include "engine/taskrunner/tests/TempFolder.h"
#include "engine/taskrunner/tests/WaitUntil.h"
#include "xmlrpc/XmlRpcClient.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

using testing::waitUntil;

// Runs one Engine on a second thread and steers it through shared atomics: stopRequested ends an
// execution, restartRequested loads the program file again, and endSignal ends run itself. The
// test swaps the file between these steps and follows the engine by its flags and the files it
// writes. A new file has to be in place before the restart is requested. count then tallies the
// log messages over the engine's whole life.
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // Moving on by one character also counts overlapping hits: "aa" is found twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(EngineRestart, DamagedFileKeepsTheEngineStoppedAndAGoodOneRunsAgain) {
  testing::TempFolder dir;
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  const std::string program = dir.file("Haus.KEP");
  dir.write("Haus.KEP", testing::smallProgram());

  EngineState state;
  std::atomic<bool> endSignal{false};
  Engine engine(state, endSignal);
  // Written by the runner thread, so it may be read only after join.
  int exitCode = 0;
  std::thread runner([&] { exitCode = engine.run({program, dir.path() + "/", true}); });

  ASSERT_TRUE(waitUntil([&] { return dir.exists("TRInfo.txt"); }));
  // The program asks for port 0, so the real port is known only once the server is open.
  ASSERT_TRUE(waitUntil([&] { return engine.serverPort() > 0; }));
  {
    // The server thread answers with the 32 engine methods and introspection.
    const std::string url = "xmlrpc://127.0.0.1:" + std::to_string(engine.serverPort());
    XmlRpc::XmlRpcClient client(url.c_str());
    XmlRpc::XmlRpcValue none, methods;
    ASSERT_TRUE(client.execute("system.listMethods", none, methods));
    EXPECT_FALSE(client.isFault());
    EXPECT_EQ(methods.size(), 35);
  }
  state.run.stopRequested.store(true);
  ASSERT_TRUE(waitUntil([&] { return !state.run.executionRunning.load() && dir.exists("TRMsg.txt"); }));

  std::string damaged = testing::smallProgram();
  // The file has a section for object 0 only, so a count of 2 makes object 1 the missing one named
  // in the load error.
  damaged.replace(damaged.find("OBJCNT=1"), 8, "OBJCNT=2");
  dir.write("Haus.KEP", damaged);
  state.run.restartRequested.store(true);
  ASSERT_TRUE(waitUntil([&] { return !state.run.restartRequested.load(); }));
  // A cleared request alone does not prove that no execution follows; the pause gives a wrong
  // start time to show.
  std::this_thread::sleep_for(200ms);
  EXPECT_FALSE(state.run.executionRunning.load());
  EXPECT_EQ(engine.tables(), nullptr);
  EXPECT_NE(engine.loadError().find("no section for object 1"), std::string::npos) << engine.loadError();
  EXPECT_NE(dir.read("syslog.txt").find("SLS - Programmdatei nicht geladen: "), std::string::npos);

  std::string changed = testing::smallProgram();
  changed.replace(changed.find("Wohnung"), 7, "Neubau");
  dir.write("Haus.KEP", changed);
  // The first run's file must go before the request, or the wait below would succeed on it at
  // once.
  std::filesystem::remove(dir.file("TRInfo.txt"));
  state.run.restartRequested.store(true);
  ASSERT_TRUE(waitUntil([&] { return dir.exists("TRInfo.txt") && !dir.read("TRInfo.txt").empty(); }));
  EXPECT_TRUE(state.run.executionRunning.load());
  EXPECT_EQ(dir.read("TRInfo.txt").find("Projekt: Neubau\n"), 0u);

  endSignal.store(true);
  runner.join();
  EXPECT_EQ(exitCode, 1);
  const std::string log = dir.read("syslog.txt");
  // First run (level 1), failed restart (level 2), good restart (2 and 1).
  EXPECT_EQ(count(log, "SLS - Start Ausf\xFChrung"), 4u) << log;
  // The stop before the restart does not write this message; it belongs to the end of the engine.
  EXPECT_EQ(count(log, "SLE - Ende Ausf\xFChrung"), 1u);
}

}  // namespace
}  // namespace engine

// build/bin/Taskrunner as a process, each run in its own folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "engine/taskrunner/tests/TempFolder.h"
#include "testsupport/Child.h"
#include "testsupport/Ports.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

// Launches the engine binary as a child, waits until the files it writes show it is running, asks
// it to end and checks exit status, logs and output files. start forks it with the test's folder
// as working directory, waitFor polls for a file with content, and waitExit polls for the end and
// reaps the child. Tests that signal the engine first wait for TRInfo.txt, except the one that
// sends the signal deliberately early. The port test uses Child instead, because it needs the text
// on the error stream.
const std::string kEngine = std::string(ORV_BIN_DIR) + "/Taskrunner";

// blockEnd: the child starts with SIGTERM blocked, as a starter may do.
pid_t start(const TempFolder& dir, const std::vector<std::string>& args, bool blockEnd = false) {
  sigset_t set, old;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  // The mask must be set before the fork: the child inherits it and execv keeps it. Blocking in
  // the child would leave a gap in which SIGTERM kills it by default action.
  if (blockEnd) sigprocmask(SIG_BLOCK, &set, &old);
  const pid_t pid = ::fork();
  // The test process gets its own mask back, also when fork failed with -1. The child skips this
  // and stays blocked.
  if (blockEnd && pid != 0) sigprocmask(SIG_SETMASK, &old, nullptr);
  if (pid == 0) {
    // 126 and 127 mark a failed chdir or execv, distinct from the engine's own 1, 3 and 254. _exit
    // skips the exit handlers and buffers copied from the test process.
    if (::chdir(dir.path().c_str()) != 0) ::_exit(126);
    std::vector<char*> argv{const_cast<char*>(kEngine.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(kEngine.c_str(), argv.data());
    ::_exit(127);
  }
  return pid;
}

// The exit status, or -1 when the process is still running after limit.
int waitExit(pid_t pid, std::chrono::milliseconds limit = 15s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    // A death by signal gives -2, so an engine killed by SIGTERM is not mistaken for one that
    // ended in order with 1.
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -2;
    std::this_thread::sleep_for(20ms);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  // By now the child is killed and reaped, so a hanging engine does not outlast its test.
  return -1;
}

bool waitFor(const TempFolder& dir, const std::string& name, std::chrono::milliseconds limit = 15s) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < until) {
    // A file exists as soon as it is opened, so an empty one does not count yet.
    if (dir.exists(name) && !dir.read(name).empty()) return true;
    std::this_thread::sleep_for(20ms);
  }
  return false;
}

// Drops what precedes the first ": " of each line, so texts can be compared without their varying
// prefix. A later ": " stays in the message, and a line with none is kept whole.
std::vector<std::string> logMessages(const std::string& syslog) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < syslog.size()) {
    std::size_t end = syslog.find('\n', start);
    // A last line without a newline runs to the end of the text; start then lies past the size and
    // the loop ends.
    if (end == std::string::npos) end = syslog.size();
    const std::string line = syslog.substr(start, end - start);
    const std::size_t colon = line.find(": ");
    out.push_back(colon == std::string::npos ? line : line.substr(colon + 2));
    start = end + 1;
  }
  return out;
}

TEST(TaskrunnerProcess, RunsAndEndsInOrderOnSigterm) {
  TempFolder dir;
  dir.write("Haus.KEP", testing::smallProgram());
  const pid_t pid = start(dir, {dir.file("Haus.KEP"), "NOHDW"});
  ASSERT_TRUE(waitFor(dir, "TRInfo.txt"));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 1);

  const std::string info = dir.read("TRInfo.txt");
  // Position 0 pins the beginning of the file. Project and date come from the VER= line of
  // smallProgram; the time after "aktiv seit: " varies and is left out.
  EXPECT_EQ(info.find("Projekt: Wohnung\nerstellt am: 01.02.2026 / 09:00:00\naktiv seit: "), 0u) << info;
  EXPECT_NE(info.find("\nVersion Taskrunner: 3.90 - 210608\nVersion PC-Programm: 4.1 \n"), std::string::npos)
      << info;
  // The log holds the umlaut as the single byte FC. The escape ends there because "h" is no hex
  // digit. Comparing the whole list also rules out extra or reordered messages.
  EXPECT_EQ(logMessages(dir.read("syslog.txt")),
            (std::vector<std::string>{"Start Taskrunner Initialization", "SLS - Start Ausf\xFChrung",
                                      "SLP - Stopp Ausf\xFChrung", "SLE - Ende Ausf\xFChrung"}));
  const std::string msg = dir.read("TRMsg.txt");
  // Unlike the log, TRMsg.txt carries the umlaut as an HTML entity.
  EXPECT_NE(msg.find(": Ausf&uuml;hrung beendet<br>\n"), std::string::npos) << msg;
}

TEST(TaskrunnerProcess, SigintEndsInOrderToo) {
  TempFolder dir;
  dir.write("Haus.KEP", testing::smallProgram());
  const pid_t pid = start(dir, {"Haus.KEP"});
  ASSERT_TRUE(waitFor(dir, "TRInfo.txt"));
  ::kill(pid, SIGINT);
  EXPECT_EQ(waitExit(pid), 1);
  EXPECT_NE(dir.read("syslog.txt").find("SLE - Ende"), std::string::npos);
}

TEST(TaskrunnerProcess, EndRequestInTheFirstMomentsStillEndsInOrder) {
  // The starter blocks the signal, as it may; sent before the engine's
  // first instruction or during its start-up, it is held until the
  // handlers are in place.
  for (const auto delay : {0ms, 50ms, 150ms}) {
    TempFolder dir;
    dir.write("Haus.KEP", testing::smallProgram());
    const pid_t pid = start(dir, {"Haus.KEP", "NOHDW"}, true);
    std::this_thread::sleep_for(delay);
    ::kill(pid, SIGTERM);
    // A signal that was not held would end the child by default action and show here as -2.
    EXPECT_EQ(waitExit(pid), 1) << delay.count();
    EXPECT_NE(dir.read("syslog.txt").find("SLE - Ende Ausf\xFChrung"), std::string::npos) << delay.count();
  }
}

TEST(TaskrunnerProcess, ProgramFileThatDoesNotLoadExits254AndWritesNothing) {
  // "missing" has no bytes, so no file is written. "truncated" loses the final "@END" line and the
  // newline before it. "surplus" adds a section for object 1 although OBJCNT=1 allows only object
  // 0.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"missing", ""},
      {"truncated", testing::smallProgram().substr(0, testing::smallProgram().size() - 7)},
      {"surplus",
       testing::smallProgram("").replace(testing::smallProgram().find("@ENDOBJ"), 7, "@ENDOBJ\r\n@OBJECT=1")},
  };
  for (const auto& [name, bytes] : cases) {
    TempFolder dir;
    if (!bytes.empty()) dir.write("Haus.KEP", bytes);
    const pid_t pid = start(dir, {"Haus.KEP", "NOHDW"});
    EXPECT_EQ(waitExit(pid), 254) << name;
    // The only file allowed is the program itself: a log or info file from the failed start would
    // raise the count.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, bytes.empty() ? 0u : 1u) << name;
  }
}

// An engine that cannot open its port ends at once, says why and reports a
// failure (a service manager then starts it again).
TEST(TaskrunnerProcess, APortHeldByAnotherProgramEndsTheEngineAtOnceWithAFailure) {
  // Bound before the engine starts and held until the test ends, so the port stays taken
  // throughout.
  testsupport::ListeningSocket holder;
  TempFolder dir;
  std::string program = testing::smallProgram();
  const std::string own = "HDWIP=127.0.0.1;127.0.0.1;0";
  // The third field of HDWIP= is the engine's server port; the 0 replaced here would let it take a
  // free one.
  program.replace(program.find(own), own.size(),
                  "HDWIP=127.0.0.1;127.0.0.1;" + std::to_string(holder.port()));
  dir.write("Haus.KEP", program);
  testsupport::Child engine({kEngine, "Haus.KEP", "NOHDW"}, {{}, dir.path()});
  EXPECT_EQ(engine.wait(5s), 3);
  EXPECT_NE(
      engine.err().find("Taskrunner: XML-RPC-Port *:" + std::to_string(holder.port()) +
                        " kann nicht geoeffnet werden (von einem anderen Programm belegt?), Taskrunner wird "
                        "beendet\n"),
      std::string::npos)
      << engine.err();
}

TEST(TaskrunnerProcess, WithoutArgumentsTheConfigFileNamesTheProgram) {
  TempFolder dir;
  dir.write("Wohnung.KEP", testing::smallProgram());
  // The program name is the part of AF= before the semicolon. It differs from the default
  // STDKEX.KEX, so only the config file can lead to it, and the line before it must not disturb
  // the search.
  dir.write("TASKRN.CFG", "X=1\r\nAF=Wohnung.KEP;0\r\n");
  const pid_t pid = start(dir, {});
  ASSERT_TRUE(waitFor(dir, "TRInfo.txt"));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 1);
}

TEST(TaskrunnerProcess, WithoutArgumentsAndConfigTheDefaultProgram) {
  TempFolder dir;
  const pid_t missing = start(dir, {});
  // The first run must be over before STDKEX.KEX is written, or it could still find the file.
  EXPECT_EQ(waitExit(missing), 254);
  dir.write("STDKEX.KEX", testing::smallProgram());
  const pid_t pid = start(dir, {});
  ASSERT_TRUE(waitFor(dir, "TRInfo.txt"));
  ::kill(pid, SIGTERM);
  EXPECT_EQ(waitExit(pid), 1);
}

}  // namespace
}  // namespace engine

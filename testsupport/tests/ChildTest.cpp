/*
 * Exercises Child with small shell scripts: captured output, line waiting, exit status, signals,
 * start options and cleanup. Scripts that must outlive a check sleep for 30 s, so a test that ends
 * sooner shows that the child was stopped rather than waited for.
 */
#include "testsupport/Child.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "testsupport/TempHome.h"

using testsupport::Child;
using testsupport::ChildOptions;
using namespace std::chrono_literals;

namespace {

Child shell(const std::string& script, const ChildOptions& options = {}) {
  return Child({"/bin/sh", "-c", script}, options);
}

}  // namespace

TEST(Child, KeepsStdoutAndStderrApartAndAnswersTheExitStatus) {
  Child child = shell("echo out; echo err >&2; exit 3");
  ASSERT_TRUE(child.started());
  EXPECT_EQ(child.wait(10s), 3);
  EXPECT_EQ(child.out(), "out\n");
  EXPECT_EQ(child.err(), "err\n");
  EXPECT_EQ(child.pid(), -1);
  EXPECT_EQ(child.wait(0ms), 3) << "the status stays after the reaping";
}

TEST(Child, FindsLinesInOrderAndNoLineThatNeverCame) {
  Child child = shell("echo 'PORT 1'; echo 'x PORT 2'; echo 'PORT 3'; sleep 30");
  EXPECT_EQ(child.waitForLine("PORT "), "PORT 1");
  EXPECT_EQ(child.waitForLine("PORT "), "PORT 3") << "a line is taken once, and only at its start";
  const auto before = std::chrono::steady_clock::now();
  // The script is still asleep, so the wait has to end by its own limit and not by the end of the
  // output.
  EXPECT_EQ(child.waitForLine("PORT ", 200ms), "");
  EXPECT_LT(std::chrono::steady_clock::now() - before, 5s);
}

TEST(Child, AWaitThatEndsLeavesTheChildRunningAndTheEndKillsItsGroup) {
  pid_t pid, grandchild;
  const auto before = std::chrono::steady_clock::now();
  {
    Child child = shell("sleep 30 & echo $!; wait");
    pid = child.pid();
    ASSERT_GT(pid, 0);
    // The empty prefix matches whichever line comes first, here the process id that "echo $!"
    // prints for the background sleep.
    grandchild = std::stoi(child.waitForLine(""));
    EXPECT_EQ(child.wait(50ms), -1);
    EXPECT_TRUE(child.running());
    EXPECT_EQ(::kill(pid, 0), 0) << "still running";
  }
  // Signal 0 only asks whether the process exists. A killed but unreaped child would still be
  // found, so a failure here proves the reaping too.
  EXPECT_NE(::kill(pid, 0), 0) << "killed and reaped with the object";
  // The grandchild is not this process's child and is reaped elsewhere, at a time the test can't
  // control; hence up to 200 polls of 10 ms, 2 s in total.
  for (int i = 0; i < 200 && ::kill(grandchild, 0) == 0; ++i) std::this_thread::sleep_for(10ms);
  EXPECT_NE(::kill(grandchild, 0), 0) << "its own child went with it";
  // The grandchild sleeps 30 s: an end that waited for its pipes would take that long.
  EXPECT_LT(std::chrono::steady_clock::now() - before, 10s) << "no wait for pipes a grandchild holds";
}

TEST(Child, ASignalEndsItWith128PlusTheSignal) {
  Child child = shell("sleep 30");
  child.signal(SIGKILL);
  for (int i = 0; i < 1000 && child.running(); ++i) std::this_thread::sleep_for(10ms);
  EXPECT_FALSE(child.running());
  // SIGKILL is 9, so the status is 137, the way a shell reports it.
  EXPECT_EQ(child.wait(0ms), 128 + SIGKILL);
  Child stubborn = shell("trap '' TERM; echo ready; sleep 30");
  // The line shows that the trap is set. A SIGTERM sent earlier could end the shell before it
  // ignores the signal.
  ASSERT_EQ(stubborn.waitForLine("ready"), "ready");
  stubborn.terminate();
  EXPECT_EQ(stubborn.wait(0ms), 128 + SIGKILL) << "SIGKILL follows an ignored SIGTERM";
}

TEST(Child, TakesEnvironmentFolderAndOutputFile) {
  testsupport::TempDir dir;
  ::setenv("ORV_CHILD_TEST", "old", 1);
  // The options are given by position: environment entries, working folder, output file. The entry
  // for ORV_CHILD_TEST must win over the "old" inherited from this process.
  Child child = shell("echo $ORV_CHILD_TEST $ORV_CHILD_ADDED; pwd; echo err >&2",
                      {{"ORV_CHILD_TEST=new", "ORV_CHILD_ADDED=added"}, dir.path(), dir.file("out.txt")});
  EXPECT_EQ(child.wait(10s), 0);
  EXPECT_EQ(dir.read("out.txt"), "new added\n" + dir.path() + "\nerr\n");
  // Both streams went to the file, so nothing is left to capture.
  EXPECT_EQ(child.out(), "");
  ::unsetenv("ORV_CHILD_TEST");
}

TEST(Child, ServesAConnectionOnItsStdinAndStdout) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
  // The fourth option is the socket end that becomes the child's stdin and stdout; stderr is still
  // captured.
  Child child({"/bin/sh", "-c", "read line; echo got $line; echo note >&2"}, {{}, "", "", pair[1]});
  ::close(pair[1]);
  ASSERT_EQ(::write(pair[0], "x\n", 2), 2);
  EXPECT_EQ(child.wait(10s), 0);
  char buffer[16] = {};
  // "got x" and the newline make 6 bytes. The zeroed buffer keeps its last byte free, so the text
  // stays terminated.
  EXPECT_EQ(::read(pair[0], buffer, sizeof buffer - 1), 6);
  EXPECT_STREQ(buffer, "got x\n");
  EXPECT_EQ(child.err(), "note\n");
  ::close(pair[0]);
}

TEST(Child, AProgramThatCannotBeStartedIsNotStarted) {
  Child child({"/nonexistent/program"});
  EXPECT_FALSE(child.started());
  EXPECT_EQ(child.wait(10ms), -1);
}

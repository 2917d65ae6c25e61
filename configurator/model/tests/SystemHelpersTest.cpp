/*
 * Checks the helpers that query, start and stop services and the one that deletes a folder tree.
 * Most service tests use a fake manager that answers from a scripted list of states, so slow,
 * stuck and failing services can be played through in milliseconds. The last test drives the
 * systemctl manager through a small shell script instead. The pair of times given to the wait
 * helpers is the overall limit and the pause between polls.
 */
#include "configurator/model/SystemHelpers.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "configurator/model/tests/SampleHouse.h"

namespace model {
namespace {

using platform::FakeServiceManager;
using platform::ServiceState;
using namespace std::chrono_literals;

TEST(SystemHelpers, ServiceStates) {
  FakeServiceManager m;
  m.services["BidCos-Service"].script = {ServiceState::Running};
  // The result is a number: 4 for running, 1 for stopped, -1 when the service is unknown.
  EXPECT_EQ(GetServiceState(m, "BidCos-Service"), 4);
  EXPECT_EQ(GetServiceState(m, "Fehlt"), -1);
  // Asks the host's own systemctl, so the name must be one that no machine has.
  platform::SystemctlServiceManager real;
  EXPECT_EQ(GetServiceState(real, "orv-no-such-service-4711"), -1);
}

TEST(SystemHelpers, StartWaitsWithPausesAndGivesUp) {
  FakeServiceManager m;
  auto& s = m.services["svc"];
  // No Running state is scripted, and the start still counts as a success.
  s.script = {ServiceState::Stopped, ServiceState::Stopped, ServiceState::StartPending};
  EXPECT_TRUE(StartServiceWait(m, "svc", {1000ms, 10ms}));
  EXPECT_EQ(s.starts, 1);

  auto& stuck = m.services["stuck"];
  stuck.script = {ServiceState::Stopped};
  auto t0 = std::chrono::steady_clock::now();
  // 300 ms with pauses of 50 ms makes about six polls, which leaves room below the bound of 10
  // checked further down.
  EXPECT_FALSE(StartServiceWait(m, "stuck", {300ms, 50ms}));
  auto spent = std::chrono::steady_clock::now() - t0;
  EXPECT_GE(spent, 300ms);
  EXPECT_LE(stuck.queries, 10);  // sleeps between polls instead of spinning

  auto& lost = m.services["lost"];
  lost.script = {ServiceState::Stopped, std::nullopt};
  EXPECT_FALSE(StartServiceWait(m, "lost", {5000ms, 10ms}));  // a failed query is a failure at once

  auto& running = m.services["running"];
  running.script = {ServiceState::Running};
  running.refuseStart = true;
  // False does not mean that the service is down: here it runs, and only the start request was
  // refused.
  EXPECT_FALSE(StartServiceWait(m, "running", {100ms, 10ms}));
}

TEST(SystemHelpers, StopOfAServiceThatDoesNotRun) {
  FakeServiceManager m;
  auto& s = m.services["svc"];
  s.script = {ServiceState::Stopped};
  s.refuseStop = true;
  auto t0 = std::chrono::steady_clock::now();
  // A refused stop must return at once; waiting out the 2000 ms limit would break the 500 ms
  // bound.
  EXPECT_FALSE(StopServiceWait(m, "svc", {2000ms, 10ms}));
  EXPECT_LT(std::chrono::steady_clock::now() - t0, 500ms);
  auto& r = m.services["run"];
  r.script = {ServiceState::Running, ServiceState::StopPending};
  EXPECT_TRUE(StopServiceWait(m, "run", {1000ms, 10ms}));
}

TEST(SystemHelpers, DeleteDirTree) {
  testing::TempDir dir;
  std::string tree = dir.file("baum");
  std::filesystem::create_directories(tree + "/a/b");
  testing::WriteFile(tree + "/a/b/x.txt", "x");
  testing::WriteFile(tree + "/y.txt", "y");
  EXPECT_TRUE(DeleteDirTree(tree));
  EXPECT_FALSE(std::filesystem::exists(tree));
  // These calls act on the real file system, so the refusal has to come before anything is
  // deleted.
  EXPECT_FALSE(DeleteDirTree(""));
  EXPECT_FALSE(DeleteDirTree("/"));
}

}  // namespace
}  // namespace model

namespace model {
namespace {

// systemctl stood in for by a script that keeps the unit's state in a file.
TEST(SystemHelpers, SystemctlManagerReadsAndChangesStates) {
  testing::TempDir dir;
  std::string tool = dir.file("systemctl");
  testing::WriteFile(dir.file("state"), "inactive\n");
  // The loop leaves the last argument, the unit name, in $last. For other units the script reports
  // not-found together with inactive, so ActiveState alone would give 1 where -1 is expected.
  testing::WriteFile(
      tool,
      "#!/bin/sh\n"
      "state=" +
          dir.file("state") +
          "\n"
          "for last; do :; done\n"
          "case \"$1\" in\n"
          "  show) if [ \"$last\" = BidCos-Service ]; then echo LoadState=loaded;"
          " echo ActiveState=$(cat $state); else echo LoadState=not-found; echo ActiveState=inactive; fi;;\n"
          "  start) echo active > $state;;\n"
          "  stop) echo inactive > $state;;\n"
          "esac\n");
  // A freshly written file is not executable, and the manager has to run it.
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  platform::SystemctlServiceManager m(false, tool);
  EXPECT_EQ(GetServiceState(m, "BidCos-Service"), 1);
  EXPECT_EQ(GetServiceState(m, "Anderer-Dienst"), -1);
  EXPECT_EQ(GetServiceState(m, "--all"), -1);  // never taken for an option
  EXPECT_TRUE(StartServiceWait(m, "BidCos-Service", {1000ms, 10ms}));
  EXPECT_EQ(GetServiceState(m, "BidCos-Service"), 4);
  // The script itself would accept this start, so the false comes from noticing that the unit is
  // already active.
  EXPECT_FALSE(StartServiceWait(m, "BidCos-Service", {100ms, 10ms}));  // already running
  EXPECT_TRUE(StopServiceWait(m, "BidCos-Service", {1000ms, 10ms}));
  EXPECT_FALSE(StopServiceWait(m, "BidCos-Service", {100ms, 10ms}));
}

}  // namespace
}  // namespace model

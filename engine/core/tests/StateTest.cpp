/*
 * Checks the engine's shared state record over the life of a program: fresh, loaded, started and
 * ended. List sizes follow the program's counts at the moment the lists are set up, and the resets
 * bring counts to 0 and object indices to -1. Two small stores are tried as well: the latest mail
 * results, and an interface query that can be fetched once.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineState.h"
#include "platform/tests/FakeTimeSource.h"

using namespace engine;
using platform::testing::FakeTimeSource;

namespace {

TEST(EngineStateTest, StartValues) {
  FakeTimeSource src(0);
  EngineState s(src);
  EXPECT_FALSE(s.run.endRequested || s.run.stopRequested || s.run.restartRequested ||
               s.run.executionRunning || s.run.serverStopRequested || s.run.noHardware ||
               s.run.decimalPointOn);
  EXPECT_EQ(s.config.ownPort, 2110);
  EXPECT_EQ(s.config.historyServerAddress, "127.0.0.1");
  EXPECT_EQ(s.config.centralAddress, "");
  EXPECT_EQ(s.config.sunPositionA, 10.0);
  EXPECT_EQ(s.config.sunPositionB, 50.0);
  // Unset is -1 here, not 0 as for the counts.
  EXPECT_EQ(s.special.logLevel.load(), -1);
  EXPECT_EQ(s.alarmObjectIndex.load(), -1);
  EXPECT_EQ(s.log.level(), 1);
  EXPECT_TRUE(s.events.takeAll().empty());
  EXPECT_EQ(s.commands.freeSlots(), kCommandQueueCapacity);
  // Both queues hold 1024 records; the next writer finds them full.
  for (int i = 0; i < 1024; ++i) {
    // The empty wait policy lets the post after the last free slot fail without another thread to
    // make room.
    ASSERT_TRUE(s.events.post(EventRecord{}, {})) << i;
    ASSERT_TRUE(s.commands.post(CommandRecord{}, {})) << i;
  }
  EXPECT_FALSE(s.events.post(EventRecord{}, {}));
  EXPECT_FALSE(s.commands.post(CommandRecord{}, {}));
}

TEST(EngineStateTest, ProgramLoadAndRunStart) {
  FakeTimeSource src(0);
  EngineState s(src);
  s.counts.objects = 10;
  s.counts.devices = 4;
  s.counts.psi = 3;
  s.special.heating = 7;
  s.special.sam = 2;
  s.run.noHomeMatic = true;
  s.initRunLists();
  // The run list gets one place more than there are objects, the change list exactly as many. List
  // A follows the push capacity plus one, so it holds 1 while that is still 0; list B has a fixed
  // size.
  EXPECT_EQ(s.runList.capacity(), 11u);
  EXPECT_EQ(s.changeList.capacity(), 10u);
  EXPECT_EQ(s.pushListA.capacity(), 1u);
  EXPECT_EQ(s.pushListB.capacity(), kPushTextCapacity);
  s.counts.pushCapacity = 10;
  // Changing a count does not resize a list. The lists have to be set up again, and 10 then gives
  // 11.
  s.initRunLists();
  EXPECT_EQ(s.pushListA.capacity(), 11u);

  s.resetProgramCounts();
  EXPECT_EQ(s.counts.objects.load(), 0);
  EXPECT_EQ(s.counts.devices.load(), 0);
  EXPECT_EQ(s.counts.psi.load(), 0);
  EXPECT_EQ(s.special.heating.load(), -1);
  EXPECT_EQ(s.special.sam.load(), -1);
  EXPECT_FALSE(s.run.noHomeMatic);
}

// A run that ends leaves the per-program values as a fresh record has them,
// so the next load cannot see the last program's users, indices or mails.
TEST(EngineStateTest, RunEndLeavesWhatAFreshRecordHas) {
  FakeTimeSource src(0);
  // Left untouched as the yardstick, so the checks compare with the start values instead of
  // repeating them.
  EngineState fresh(src);
  EngineState s(src);
  s.counts.objects = 5;
  s.counts.users = 3;
  s.counts.signedOnVisu = 2;
  s.counts.appClients = 1;
  s.special.logLevel = 4;
  s.special.cooling = 9;
  s.typeSectionIndex = 6;
  s.deviceStatePushPending = true;
  s.addMailResult("sent");
  // Sizes the lists, 5 objects giving 6, and clears what belongs to a single run: sign-ons, app
  // clients, the pending push and mail results. Users and special indices are checked after
  // endRun.
  s.beginRun();
  EXPECT_EQ(s.runList.capacity(), 6u);
  EXPECT_EQ(s.counts.signedOnVisu.load(), fresh.counts.signedOnVisu.load());
  EXPECT_EQ(s.counts.appClients.load(), fresh.counts.appClients.load());
  EXPECT_EQ(s.deviceStatePushPending.load(), fresh.deviceStatePushPending.load());
  EXPECT_EQ(s.mailResults(), fresh.mailResults());
  // Added again because beginRun has emptied the results; otherwise the check after endRun would
  // prove nothing.
  s.addMailResult("sent");
  s.endRun();
  EXPECT_EQ(s.counts.users.load(), fresh.counts.users.load());
  EXPECT_EQ(s.special.logLevel.load(), fresh.special.logLevel.load());
  EXPECT_EQ(s.special.cooling.load(), fresh.special.cooling.load());
  EXPECT_EQ(s.typeSectionIndex.load(), fresh.typeSectionIndex.load());
  EXPECT_EQ(s.mailResults(), fresh.mailResults());
}

TEST(EngineStateTest, MailResultsKeepTheFiveNewest) {
  FakeTimeSource src(0);
  EngineState s(src);
  for (int i = 1; i <= 6; ++i) s.addMailResult("r" + std::to_string(i));
  const auto r = s.mailResults();
  // The newest comes first, and the sixth result pushes out "r1".
  EXPECT_EQ(r, (std::array<std::string, 5>{"r6", "r5", "r4", "r3", "r2"}));
  s.clearMailResults();
  EXPECT_EQ(s.mailResults()[0], "");
}

TEST(EngineStateTest, InterfaceQueryIsTakenOnce) {
  FakeTimeSource src(0);
  EngineState s(src);
  // Nothing has been set yet, so take gives an empty result instead of waiting.
  EXPECT_FALSE(s.interfaceQuery.take());
  s.interfaceQuery.set({1, 900, "127.0.0.1:12000"});
  EXPECT_TRUE(s.interfaceQuery.pending());
  const auto q = s.interfaceQuery.take();
  ASSERT_TRUE(q);
  EXPECT_EQ(q->type, 900);
  EXPECT_EQ(q->hostAndPort, "127.0.0.1:12000");
  // Taking the query also clears the pending mark, so a second take comes back empty.
  EXPECT_FALSE(s.interfaceQuery.pending());
  EXPECT_FALSE(s.interfaceQuery.take());
}

}  // namespace

/*
 * Covers two ways to wait for a condition. The Qt runner is measured against a real clock while
 * timers and wakes run inside the wait, so its bounds leave room for scheduling delays. The
 * scripted port only counts its time, so exact sums can be checked there, along with the order of
 * its recorded texts and answers.
 */
#include "platform/qt/WaitRunner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/qt/testing/WidgetTesting.h"
#include "platform/testing/ScriptedPort.h"

using namespace platform::qt;
using platform::testing::ScriptedPort;

TEST(WaitRunner, EventLoopWaitsRunTimersAndEndAtTheLimit) {
  harness::ensureApplication();
  EventLoopWaitRunner runner;
  bool fired = false;
  QTimer::singleShot(20, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(runner.waitUntil([&] { return fired; }, 5000, 5));
  // Far below the 5000 ms limit, so the condition ended the wait and not the timeout.
  EXPECT_LT(clock.elapsed(), 4000);

  clock.restart();
  EXPECT_FALSE(runner.waitUntil([] { return false; }, 120, 10));
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_LT(clock.elapsed(), 2000);

  // A wait of no time still runs what is pending.
  bool posted = false;
  QTimer::singleShot(0, [&] { posted = true; });
  runner.wait(0);
  EXPECT_TRUE(posted);
}

TEST(WaitRunner, AWakeEndsTheInnermostWaitAtOnce) {
  harness::ensureApplication();
  EventLoopWaitRunner runner;
  bool seen = false;
  QTimer::singleShot(10, [&] {
    seen = true;
    EventLoopWaitRunner::wakeCurrent();
  });
  QElapsedTimer clock;
  clock.start();
  // One poll of 3 s: the wake lets it look again long before.
  EXPECT_TRUE(runner.waitUntil([&] { return seen; }, 10000, 3000));
  EXPECT_LT(clock.elapsed(), 2000);
  EventLoopWaitRunner::wakeCurrent();  // none running: nothing happens
  clock.restart();
  // The idle wake must not be kept for later, or this wait would end before its 50 ms.
  runner.wait(50);
  EXPECT_GE(clock.elapsed(), 40);
}

TEST(ScriptedPort, CountsTimeAndLetsTheTestActWhileWaiting) {
  ScriptedPort port;
  bool ended = false;
  int eventRuns = 0;
  port.runEvents = [&](int) { ++eventRuns; };
  port.onStep = [&](long long ms) {
    if (ms >= 300) ended = true;
  };
  // onStep sees 100, 200 and then 300, which sets ended; the next look at the condition ends the
  // wait after three steps.
  EXPECT_TRUE(port.waitUntil([&] { return ended; }, 1000, 100));
  EXPECT_EQ(port.waitedMs, 300);
  EXPECT_EQ(eventRuns, 3);
  // The count runs on from the first wait: 300 + 100 + 100 + 50 = 550.
  EXPECT_FALSE(port.waitUntil([] { return false; }, 250, 100));
  EXPECT_EQ(port.waitedMs, 550);  // the last step is cut to the limit
}

TEST(ScriptedPort, RecordsTextsAndAnswersInOrder) {
  ScriptedPort port;
  port.answer(true);
  port.answer(platform::UserPort::Answer::Cancel);
  port.type("Wohnzimmer-Interface");
  port.error("eins");
  EXPECT_TRUE(port.askYesNo("zwei"));
  EXPECT_EQ(port.askYesNoCancel("drei"), platform::UserPort::Answer::Cancel);
  EXPECT_FALSE(port.askYesNo("vier"));  // nothing scripted: "Nein"
  std::string name = "alt";
  // The typed text has 20 characters and the limit is 10, so the part from the hyphen on is
  // dropped.
  EXPECT_TRUE(port.input("Neu", "Name:", name, 0, 10));
  EXPECT_EQ(name, "Wohnzimmer");
  EXPECT_FALSE(port.input("Neu", "Name:", name, 0, 10));  // nothing typed: cancelled
  EXPECT_EQ(name, "Wohnzimmer");
  port.warning(
      "Pr\xFC"
      "fen");
  EXPECT_EQ(port.texts(), (std::vector<std::string>{"eins", "zwei", "drei", "vier", "Name:", "Name:",
                                                    "Pr\xFC"
                                                    "fen"}));
  // The single byte FC becomes the two UTF-8 bytes of the same letter.
  EXPECT_EQ(port.utf8Texts().back(), "Prüfen");
  EXPECT_EQ(port.errors(), std::vector<std::string>{"eins"});
  EXPECT_EQ(port.shown()[1].what, ScriptedPort::Shown::YesNo);
  EXPECT_EQ(port.shown()[2].what, ScriptedPort::Shown::YesNoCancel);
}

#include "platform/qt/WaitRunner.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include "platform/qt/testing/InstantWaitRunner.h"
#include "platform/qt/testing/ScriptedPrompt.h"
#include "platform/qt/testing/WidgetTesting.h"

using namespace platform::qt;

TEST(WaitRunner, EventLoopWaitsRunTimersAndEndAtTheLimit) {
  harness::ensureApplication();
  EventLoopWaitRunner runner;
  bool fired = false;
  QTimer::singleShot(20, [&] { fired = true; });
  QElapsedTimer clock;
  clock.start();
  EXPECT_TRUE(runner.waitUntil([&] { return fired; }, 5000, 5));
  EXPECT_LT(clock.elapsed(), 4000);

  clock.restart();
  EXPECT_FALSE(runner.waitUntil([] { return false; }, 120, 10));
  EXPECT_GE(clock.elapsed(), 100);
  EXPECT_LT(clock.elapsed(), 2000);
}

TEST(WaitRunner, InstantRunnerCountsTimeAndLetsTheTestActWhileWaiting) {
  harness::ensureApplication();
  harness::InstantWaitRunner runner;
  bool ended = false;
  runner.onStep = [&](long long ms) {
    if (ms >= 300) ended = true;
  };
  EXPECT_TRUE(runner.waitUntil([&] { return ended; }, 1000, 100));
  EXPECT_EQ(runner.waitedMs, 300);
  EXPECT_FALSE(runner.waitUntil([] { return false; }, 250, 100));
  EXPECT_EQ(runner.waitedMs, 550);  // the last step is cut to the limit
}

TEST(ScriptedPrompt, RecordsTextsAndAnswersInOrder) {
  harness::ScriptedPrompt prompt;
  prompt.answer(true);
  prompt.message(nullptr, UserPrompt::Kind::Error, "eins");
  EXPECT_TRUE(prompt.question(nullptr, "zwei"));
  EXPECT_FALSE(prompt.question(nullptr, "drei"));  // nothing scripted: "Nein"
  EXPECT_EQ(prompt.texts(), (std::vector<QString>{"eins", "zwei", "drei"}));
  EXPECT_EQ(prompt.shown()[0].kind, UserPrompt::Kind::Error);
  EXPECT_TRUE(prompt.shown()[1].question);
}

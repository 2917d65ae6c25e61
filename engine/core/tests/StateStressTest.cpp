// Several threads on one state record at once, as the engine's threads use
// it; built on its own so that it can also run under ThreadSanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/core/ValueConvert.h"
#include "engine/core/tests/TempDir.h"
#include "platform/tests/FakeTimeSource.h"

using namespace engine;
using namespace std::chrono_literals;
using engine::testing::readFile;
using engine::testing::TempDir;
using platform::testing::FakeTimeSource;
using platform::testing::utcOf;

namespace {

constexpr int kWriters = 6;
constexpr int kEventsPerWriter = 3000;

TEST(StateStressTest, QueuesLoseNothingAndKeepEachWritersOrder) {
  FakeTimeSource src(utcOf(2021, 7, 15, 10), 3600, true);
  EngineState state(src);
  state.clock.initLocalTimeOffset();

  std::atomic<int> writersDone{0};
  std::atomic<long> accepted{0};
  std::atomic<long> commandsAccepted{0};
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w)
    writers.emplace_back([&, w] {
      for (int i = 0; i < kEventsPerWriter; ++i) {
        EventRecord e;
        e.sourceKind = 2;
        e.address = "W" + std::to_string(w);
        e.objectOrStatus = i;
        e.value = ValueRecord::textValue(std::string(i % 40, 'x'));
        const WaitPolicy wait = w % 2 ? kServerEventWait : kDeviceEventWait;
        if (state.events.post(std::move(e), wait)) ++accepted;
        if (i % 3 == 0) {
          CommandRecord c;
          c.objectIndex = i;
          c.system = w;
          if (state.commands.post(std::move(c), kStatementCommandWait)) ++commandsAccepted;
        }
      }
      ++writersDone;
    });

  // The execution thread's side: events in, commands out.
  std::map<int, int> nextOf;
  long received = 0;
  bool ordered = true;
  std::thread reader([&] {
    while (true) {
      const bool last = writersDone.load() == kWriters;
      for (const EventRecord& e : state.events.takeAll()) {
        const int w = e.address[1] - '0';
        // A writer's events arrive in its order (a dropped one leaves a gap).
        ordered = ordered && e.objectOrStatus >= nextOf[w];
        nextOf[w] = e.objectOrStatus + 1;
        ++received;
      }
      if (last) break;
      std::this_thread::sleep_for(1ms);
    }
  });
  // The main thread's side: sends what the commands queue holds.
  std::atomic<long> sent{0};
  std::thread sender([&] {
    while (writersDone.load() < kWriters || state.commands.size() > 0) {
      sent += static_cast<long>(state.commands.takeAll().size());
      std::this_thread::sleep_for(2ms);
    }
  });

  for (auto& t : writers) t.join();
  reader.join();
  sender.join();
  EXPECT_EQ(received, accepted.load());
  EXPECT_GT(accepted.load(), 0);
  EXPECT_TRUE(ordered);
  EXPECT_EQ(sent.load(), commandsAccepted.load());
}

TEST(StateStressTest, FlagsClockLogAndListsFromManyThreads) {
  TempDir dir;
  FakeTimeSource src(utcOf(2021, 12, 24, 22), 3600);
  EngineState state(src);
  state.clock.initLocalTimeOffset();
  state.log.setLogFileNames(dir.prefix(), "");
  state.log.setLoggingOn(true);
  state.counts.objects = 50;
  state.initRunLists();

  std::atomic<bool> stop{false};
  std::vector<std::thread> threads;
  // The main thread's part: flags, clock renewal, today's date.
  threads.emplace_back([&] {
    for (int i = 0; !stop; ++i) {
      state.run.restartRequested = i % 2;
      state.run.interfaceInitRequested = i;
      state.clock.takeToday("2021-12-25;", "");
      state.clock.initLocalTimeOffset();
      state.interfaceQuery.set({i, 900, "h:" + std::to_string(i)});
      src.advance(1);
    }
  });
  // The server thread's part: reads flags and the clock, queues macros and texts.
  threads.emplace_back([&] {
    for (int i = 0; !stop; ++i) {
      (void)state.run.restartRequested.load();
      (void)state.clock.todayDateText();
      (void)state.clock.todayWeekdayBit();
      state.runList.push(i % 50, {});
      state.pushListB.push("SA=Hallo", kPushListBWait);
      state.log.writeLog(1, "Server ", std::to_string(i));
    }
  });
  // The execution thread's part: ticks, takes lists, formats values, logs.
  threads.emplace_back([&] {
    state.clock.initTick();
    ValueHolder h;
    h.value = ValueRecord::realValue(21.5);
    for (int i = 0; !stop; ++i) {
      state.clock.advanceTimerTick();
      (void)state.runList.takeAll();
      (void)state.interfaceQuery.take();
      state.run.decimalPointOn = i % 2;
      const ValueRecord t = getValueAs(h, ValueType::Text, state.run.decimalPointOn);
      state.log.writeLog(1, "Lauf ", *t.text);
      state.mailQueue.push(MailJob{"a@b.de", "s", "b", {}}, kMailStatementWait);
      state.addMailResult("r" + std::to_string(i));
    }
  });
  // A short-lived worker, as a mail thread.
  threads.emplace_back([&] {
    for (int i = 0; !stop; ++i) {
      (void)state.mailQueue.takeAll();
      (void)state.mailResults();
      (void)state.pushListB.takeAll();
      state.log.writeLog(1, "Mail ", std::to_string(i));
      std::this_thread::sleep_for(1ms);
    }
  });

  std::this_thread::sleep_for(1500ms);
  stop = true;
  for (auto& t : threads) t.join();

  const std::string log = readFile(dir.prefix() + "syslog.txt");
  EXPECT_FALSE(log.empty());
  EXPECT_EQ(log.back(), '\n');
  // Every line starts with a whole time stamp.
  std::size_t start = 0;
  while (start < log.size()) {
    const std::size_t end = log.find('\n', start);
    const std::string line = log.substr(start, end - start);
    ASSERT_GE(line.size(), 21u) << line;
    EXPECT_EQ(line.substr(2, 1) + line.substr(5, 1) + line.substr(10, 1) + line.substr(19, 2), "../: ")
        << line;
    start = end + 1;
  }
}

}  // namespace

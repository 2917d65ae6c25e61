// Many writers fill the event queue while the execution thread drains it:
// writers that find it full get the error result, every accepted event is
// applied, and each object ends with the last value its writer got in.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/services/tests/ServicesFixture.h"

namespace engine::services {
namespace {

TEST(EventQueueStress, FullQueueRefusesAndEveryAcceptedEventIsApplied) {
  constexpr int kWriters = 8;
  constexpr int kEvents = 3000;
  testing::ServicesHouse h;
  std::vector<std::int32_t> objects;
  for (int w = 0; w < kWriters; ++w)
    objects.push_back(h.addObject("O" + std::to_string(w), ValueRecord::integer(-1)));
  h.run(20);

  std::vector<int> accepted(kWriters, 0), refused(kWriters, 0), lastAccepted(kWriters, -1);
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    writers.emplace_back([&, w] {
      for (int n = 0; n < kEvents; ++n) {
        EventRecord e;
        e.sourceKind = 5;
        e.objectOrStatus = objects[static_cast<std::size_t>(w)];
        e.value = ValueRecord::textValue(std::to_string(n));
        // A short wait, so that the queue is found full now and then.
        if (queueClientEvent(h.state, std::move(e), WaitPolicy{1, std::chrono::milliseconds(1)})) {
          ++accepted[static_cast<std::size_t>(w)];
          lastAccepted[static_cast<std::size_t>(w)] = n;
        } else {
          ++refused[static_cast<std::size_t>(w)];
        }
      }
    });
  }
  for (std::thread& t : writers) t.join();
  h.drain();

  long total = 0, refusedTotal = 0;
  for (int w = 0; w < kWriters; ++w) {
    total += accepted[static_cast<std::size_t>(w)];
    refusedTotal += refused[static_cast<std::size_t>(w)];
    EXPECT_EQ(h.valueOf(objects[static_cast<std::size_t>(w)]).value.number,
              lastAccepted[static_cast<std::size_t>(w)]);
  }
  EXPECT_EQ(total + refusedTotal, kWriters * kEvents);
  EXPECT_GT(refusedTotal, 0);
  EXPECT_EQ(h.standIn, nullptr);
  EXPECT_TRUE(h.state.events.takeAll().empty());
  // Every accepted event was taken from the queue and applied once.
  EXPECT_EQ(h.applied, total);
}

}  // namespace
}  // namespace engine::services

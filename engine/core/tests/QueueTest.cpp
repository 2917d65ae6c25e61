/*
 * Fills the engine's event and command queues to their limit of 1024 records and checks what a
 * further writer meets: a wait, then a refusal, unless a reader empties the queue in time. A
 * reader takes everything at once, in the order of posting. Over-long fields are refused or
 * blanked when a record is posted. The bounded queue is also tried alone with small capacities.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "engine/core/CommandRecord.h"
#include "engine/core/EventRecord.h"

using namespace engine;
using namespace std::chrono_literals;

namespace {

// The number goes into the address, so a test can tell which events arrived and in what order.
EventRecord deviceEvent(int n) {
  EventRecord e;
  e.sourceKind = 2;
  e.address = "OEQ" + std::to_string(n);
  e.valueKey = "STATE";
  e.value = ValueRecord::boolean(n % 2);
  e.system = 6000;
  e.bus = 2001;
  return e;
}

TEST(EventQueueTest, FullQueueDropsAfterTheDeviceWait) {
  EventQueue q;
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(q.post(deviceEvent(i), {})) << i;
  EXPECT_EQ(q.size(), 1024u);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(q.post(deviceEvent(1024), kDeviceEventWait));
  const auto waited = std::chrono::steady_clock::now() - start;
  // The lower bound shows that the writer really waited before its event was dropped, the upper
  // one that it did not hang.
  EXPECT_GE(waited, 950ms);
  EXPECT_LT(waited, 3s);

  const auto all = q.takeAll();
  ASSERT_EQ(all.size(), 1024u);
  for (int i = 0; i < 1024; ++i) EXPECT_EQ(all[i].address, "OEQ" + std::to_string(i));
  EXPECT_EQ(q.size(), 0u);
  EXPECT_TRUE(q.takeAll().empty());
}

TEST(EventQueueTest, WaitingWriterGetsInWhenTheReaderTakes) {
  EventQueue q;
  for (int i = 0; i < 1024; ++i) ASSERT_TRUE(q.post(deviceEvent(i), {}));
  auto writer = std::async(std::launch::async, [&] {
    const auto start = std::chrono::steady_clock::now();
    const bool ok = q.post(deviceEvent(7777), kServerEventWait);
    return std::make_pair(ok, std::chrono::steady_clock::now() - start);
  });
  // Gives the writer time to start and block on the full queue.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(q.takeAll().size(), 1024u);
  // Has to come before the second takeAll: once the writer is done, its event is surely in the
  // queue.
  const auto [ok, waited] = writer.get();
  EXPECT_TRUE(ok);
  EXPECT_LT(waited, 2s);
  const auto rest = q.takeAll();
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].address, "OEQ7777");
}

TEST(EventQueueTest, FieldLengths) {
  EventQueue q;
  EventRecord e = deviceEvent(0);
  e.address = std::string(31, 'A');
  e.valueKey = std::string(48, 'K');
  EXPECT_TRUE(q.post(e, {}));
  e.address = std::string(32, 'A');
  EXPECT_FALSE(q.post(e, {}));
  e.address = "A";
  e.valueKey = std::string(49, 'K');
  EXPECT_FALSE(q.post(e, {}));
  EXPECT_EQ(q.size(), 1u);
}

TEST(CommandQueueTest, CapacityAndFieldLengths) {
  CommandQueue q;
  CommandRecord c;
  c.datapoint = "LEVEL";
  // One character more than an event's address may have. Here the record is accepted, but its
  // address arrives empty, as checked at the end.
  c.address = std::string(32, 'A');
  ASSERT_TRUE(q.post(c, {}));
  c.datapoint = std::string(49, 'D');
  EXPECT_FALSE(q.post(c, {}));
  EXPECT_EQ(q.freeSlots(), 1023u);
  c.datapoint = "STATE";
  for (int i = 1; i < 1024; ++i) ASSERT_TRUE(q.post(c, {})) << i;
  EXPECT_EQ(q.freeSlots(), 0u);
  EXPECT_FALSE(q.post(c, kStatementCommandWait));
  const auto all = q.takeAll();
  ASSERT_EQ(all.size(), 1024u);
  EXPECT_EQ(all[0].address, "");
  EXPECT_EQ(all[0].datapoint, "LEVEL");
}

TEST(BoundedQueueTest, ResetSetsCapacityAndEmpties) {
  BoundedQueue<int> q(2);
  EXPECT_EQ(q.push(1), PushResult::Queued);
  EXPECT_EQ(q.push(2), PushResult::Queued);
  EXPECT_EQ(q.push(3), PushResult::Full);
  q.reset(3);
  EXPECT_TRUE(q.empty());
  EXPECT_EQ(q.capacity(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(q.push(i), PushResult::Queued);
  EXPECT_EQ(q.push(9), PushResult::Full);
  // With capacity 0 the very first push finds the queue full.
  q.reset(0);
  EXPECT_EQ(q.push(1), PushResult::Full);
}

}  // namespace

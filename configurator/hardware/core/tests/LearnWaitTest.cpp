/*
 * Checks how pending event text is cut into records and how LearnWait hands these to a handler
 * until one matches, the user cancels or time runs out. ScriptedPort replaces the clock: its
 * onStep hook adds events or sets cancel at chosen moments, so two minutes pass without real
 * waiting.
 */
#include "configurator/hardware/core/LearnWait.h"

#include <gtest/gtest.h>

#include "platform/testing/ScriptedPort.h"

namespace hardware {
namespace {

TEST(LearnWait, RecordsOfThePendingEvents) {
  // The first field is skipped: address and key are the second and third, quoted or not.
  const std::vector<EventRecord> r = ReadEventRecords(
      "{ENO,0180AB12,TEMP,F,21.50,1};{\"81\",\"KEQ0000001:1\",\"PRESS_SHORT\",true};{ENO,01,A5,I,8,1};");
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].address, "0180AB12");
  EXPECT_EQ(r[0].key, "TEMP");
  EXPECT_EQ(r[1].address, "KEQ0000001:1");
  EXPECT_EQ(r[1].key, "PRESS_SHORT");
  EXPECT_EQ(r[2].key, "A5");
  EXPECT_TRUE(ReadEventRecords("").empty());
  EXPECT_EQ(ReadEventRecords("{x}").size(), 1u);  // one field: no address
  // Damaged fetches end: empty records, an open quote.
  EXPECT_EQ(ReadEventRecords(";;{E,01,A5};").back().key, "A5");
  // The semicolon lies inside the open quote and so does not split the text.
  EXPECT_EQ(ReadEventRecords("{\"E,01;A5}").size(), 1u);
}

// wait is built from port and events, so both are declared before it.
class Waiting : public ::testing::Test {
 protected:
  platform::testing::ScriptedPort port;
  PendingEvents events;
  LearnWait wait{port, events};
  std::vector<std::string> seen;
  LearnWait::Steps steps() {
    LearnWait::Steps s;
    s.handle = [this](const EventRecord& e) {
      seen.push_back(e.key);
      return e.key == "A5";
    };
    s.cancelled = [this] { return cancel; };
    s.raise = [this] { ++raised; };
    return s;
  }
  bool cancel = false;
  int raised = 0;
};

TEST_F(Waiting, EndsOnTheFirstMatchingEventAndDropsTheRest) {
  port.onStep = [this](long long ms) {
    if (ms == 100) events.add("{ENO,01,F6,I,1,1};{ENO,02,A5,I,8,1};{ENO,03,A5,I,9,1}");
  };
  EXPECT_EQ(wait.run(steps(), 5000), LearnWait::Outcome::Done);
  EXPECT_EQ(seen, (std::vector<std::string>{"F6", "A5"}));
  EXPECT_TRUE(events.empty());
  // The event arrives at 100 ms; the other 250 ms are waited on top, as after the time-out below.
  EXPECT_EQ(port.waitedMs, 100 + 250);
}

TEST_F(Waiting, EndsOnAbbruchOrTheTimeOut) {
  port.onStep = [this](long long ms) {
    if (ms == 1000) events.add("{ENO,01,D5,I,1,1}");
    if (ms == 2000) cancel = true;
  };
  EXPECT_EQ(wait.run(steps(), 120000), LearnWait::Outcome::Cancelled);
  EXPECT_EQ(seen, std::vector<std::string>{"D5"});
  port.onStep = nullptr;
  port.waitedMs = 0;
  cancel = false;
  raised = 0;
  EXPECT_EQ(wait.run(steps(), 120000), LearnWait::Outcome::TimedOut);
  EXPECT_EQ(port.waitedMs, 120000 + 250);
  // One look every 50 ms, counting both ends: 120000 / 50 + 1 = 2401, and 2401 / 21 rounds down to
  // 114.
  EXPECT_EQ(raised, 2401 / 21);  // every 21st of the 2401 looks
  EXPECT_EQ(NoAddressReceivedMsg(120), "Es wurde innerhalb von 120 Sekunden keine Adresse empfangen.");
}

}  // namespace
}  // namespace hardware

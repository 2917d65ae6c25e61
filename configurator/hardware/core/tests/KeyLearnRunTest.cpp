/*
 * Drives AddressLearnRun and KeyRegisterRun with hand-written event records and checks the act
 * each event returns. The learn table plays a whole event sequence into one run, since an earlier
 * event or answer changes what later events give, and then compares the cell and the done flag.
 * The register table shares one const run, so its cases do not depend on their order. The last
 * test takes its records from ReadEventRecords, joining the parser to the run.
 */
#include "configurator/hardware/core/KeyLearnRun.h"

#include <gtest/gtest.h>

#include <vector>

#include "configurator/hardware/core/KeySensorChannels.h"

namespace hardware {
namespace {

using Act = AddressLearnRun::Act;

// acts holds one entry for each event, Pass included, while answers is read only when the run
// asks.
struct LearnCase {
  const char* name;
  std::string cell;
  std::vector<EventRecord> events;
  std::vector<bool> answers;  // one per Ask, in order
  std::vector<Act> acts;
  bool done;
  std::string cellAfter;
};

TEST(AddressLearnRun, EventsCellAndAnswers) {
  const std::vector<LearnCase> cases = {
      {"same address beeps and ends",
       "ABC0012345:3",
       {{"ABC0012345:3", "PRESS_SHORT"}},
       {},
       {Act::Beep},
       true,
       "ABC0012345:3"},
      {"empty cell is filled", "", {{"ABC0012345:3", "PRESS_LONG"}}, {}, {Act::Fill}, true, "ABC0012345:3"},
      {"blank cell counts as empty",
       "  ",
       {{"ABC0012345:2", "SEQUENCE_OK"}},
       {},
       {Act::Fill},
       true,
       "ABC0012345:2"},
      {"other address asked, Yes ends",
       "KEQ0000001:1",
       {{"ABC0012345:3", "PRESS_SHORT"}},
       {true},
       {Act::Ask},
       true,
       "ABC0012345:3"},
      {"other address asked, No waits on",
       "KEQ0000001:1",
       {{"ABC0012345:3", "PRESS_SHORT"}, {"KEQ0000001:1", "PRESS_SHORT"}},
       {false},
       {Act::Ask, Act::Beep},
       true,
       "KEQ0000001:1"},
      {"non-matching keys passed over",
       "",
       {{"ABC0012345:3", "INSTALL_TEST"},
        {"ABC0012345:3", "PRESS"},
        {"ABC0012345:0", "CONFIG_PENDING"},
        {"ABC0012345:4", "PRESS_SHORT"}},
       {},
       {Act::Pass, Act::Pass, Act::Pass, Act::Fill},
       true,
       "ABC0012345:4"},
      {"nothing after the end",
       "",
       {{"A:1", "PRESS_SHORT"}, {"B:1", "PRESS_SHORT"}},
       {},
       {Act::Fill, Act::Pass},
       true,
       "A:1"},
  };
  for (const LearnCase& c : cases) {
    SCOPED_TRACE(c.name);
    AddressLearnRun run(c.cell);
    std::size_t answer = 0;
    std::vector<Act> acts;
    for (const EventRecord& e : c.events) {
      acts.push_back(run.event(e));
      // The run waits for a decision here, so the answer goes in before the next event. After the
      // No in "No waits on", the cell is still KEQ0000001:1, and the second event therefore beeps
      // as the same address.
      if (acts.back() == Act::Ask) {
        EXPECT_EQ(run.received(), e.address);
        ASSERT_LT(answer, c.answers.size());
        run.answer(c.answers[answer++]);
      }
    }
    EXPECT_EQ(acts, c.acts);
    EXPECT_EQ(run.done(), c.done);
    EXPECT_EQ(run.cell(), c.cellAfter);
  }
}

TEST(KeyRegisterRun, ConfigPendingFromTheDeviceAndThePressOfTheKey) {
  using R = KeyRegisterRun::Act;
  const KeyRegisterRun run("ABC0012345:3");
  struct Case {
    EventRecord e;
    R act;
  };
  // The part before the colon identifies the device: ABC0012345:0 and plain ABC0012345 both belong
  // to key ABC0012345:3. ABC001234 is one digit short and must not pass as a prefix. A press
  // counts only from channel 3 itself, and plain PRESS is enough here, though the learn run passes
  // it over.
  for (const Case& c : std::vector<Case>{
           {{"ABC0012345:0", "CONFIG_PENDING"}, R::ConfigPending},
           {{"ABC0012345", "CONFIG_PENDING"}, R::ConfigPending},
           {{"XYZ0012345:0", "CONFIG_PENDING"}, R::Pass},
           {{"ABC001234", "CONFIG_PENDING"}, R::Pass},
           {{"ABC0012345:3", "PRESS"}, R::Registered},
           {{"ABC0012345:3", "SEQUENCE_OK"}, R::Registered},
           {{"ABC0012345:3", "PRESS_LONG"}, R::Registered},
           {{"ABC0012345:4", "PRESS_SHORT"}, R::Pass},
           {{"ABC0012345:3", "INSTALL_TEST"}, R::Pass},
       }) {
    SCOPED_TRACE(c.e.address + " " + c.e.key);
    EXPECT_EQ(run.event(c.e), c.act);
  }
}

TEST(AddressLearnRun, RecordsReadFromThePendingText) {
  // The records as the hardware window queues them, read into the run.
  const std::vector<EventRecord> records =
      ReadEventRecords("{\"81\",\"ABC0012345:3\",\"PRESS_SHORT\",true};{\"81\",\"X:1\",\"PRESS\",1};");
  // Stops the test before records[0] is read from a list that came out too short.
  ASSERT_EQ(records.size(), 2u);
  AddressLearnRun run("");
  EXPECT_EQ(run.event(records[0]), Act::Fill);
  EXPECT_EQ(run.cell(), "ABC0012345:3");
}

}  // namespace
}  // namespace hardware

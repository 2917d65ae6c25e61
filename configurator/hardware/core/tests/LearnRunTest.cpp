/*
 * Checks the functions that judge one received event for a learn window and return a LearnStep:
 * the text for the cell, whether to beep, ask, end or go to the next row, and extra values such as
 * keyAssignment or iData. There are three judges, for FS20 keys, EnOcean telegrams and FHZ
 * sensors, and none of the tests needs a port or a wait. Where a step asks, Answered turns it into
 * the final step.
 */
#include "configurator/hardware/core/LearnRun.h"

#include <gtest/gtest.h>

namespace hardware {
namespace {

// cell is what the row holds before the event; cell_ is the text the step should deliver. The five
// flags stand in the order match, ask, beep, done, nextRow. Cases that give the cell only an
// address leave its two flags false.
struct Fs20Case {
  const char* name;
  EventRecord event;
  Fs20LearnCell cell;
  bool match, ask, beep, done, nextRow;
  std::string cell_;
  int keyAssignment;
};

TEST(Fs20LearnStep, Table) {
  const EventRecord press{"1B2C3D", "FS20", "17", ""};
  // The address is shown in base 4 with each digit raised by one. 1B is 0123 in base 4 and shows
  // as 1234, 2C is 0230 and shows as 1341, 3D is 0331 and shows as 1442.
  const std::string pressShown = "1234 1341 - 1442";
  // An empty cell_ means there is nothing to write, either because the row already holds the
  // address or because the event does not match. In the cell, the second value marks the last row,
  // which stops nextRow, and the third turns on the automatic choice of keyAssignment: 2 for the
  // values 18 and 21, 1 for other numbers, 0 when it is off.
  const Fs20Case cases[] = {
      {"same address beeps and ends", press, {"1B2C3D", false, false}, true, false, true, true, false, "", 0},
      {"same address in lower case",
       {"1b2c3d", "FS20", "17", ""},
       {"1B2C3D"},
       true,
       false,
       true,
       true,
       false,
       "",
       0},
      {"empty row is filled, on to the next",
       press,
       {"", false, false},
       true,
       false,
       true,
       true,
       true,
       pressShown,
       0},
      {"blank row counts as empty",
       press,
       {"   ", false, false},
       true,
       false,
       true,
       true,
       true,
       pressShown,
       0},
      {"000000 counts as empty",
       press,
       {"000000", false, false},
       true,
       false,
       true,
       true,
       true,
       pressShown,
       0},
      {"the last row ends", press, {"", true, false}, true, false, true, true, false, pressShown, 0},
      {"another address asks",
       press,
       {"0A0B0C", false, false},
       true,
       true,
       false,
       false,
       false,
       pressShown,
       0},
      {"no integer in field 4 is no match",
       {"1B2C3D", "FS20", "x", ""},
       {""},
       false,
       false,
       false,
       false,
       false,
       "",
       0},
      {"a real value is no integer",
       {"1B2C3D", "FS20", "17.5", ""},
       {""},
       false,
       false,
       false,
       false,
       false,
       "",
       0},
      {"other keys are passed over",
       {"1B2C3D", "STATE", "1", ""},
       {""},
       false,
       false,
       false,
       false,
       false,
       "",
       0},
      {"auto: 18 gives single keys",
       {"1B2C3D", "FS20", "18", ""},
       {"", false, true},
       true,
       false,
       true,
       true,
       true,
       pressShown,
       2},
      {"auto: 21 gives single keys",
       {"1B2C3D", "FS20", "21", ""},
       {"", false, true},
       true,
       false,
       true,
       true,
       true,
       pressShown,
       2},
      {"auto: any other number key pairs",
       press,
       {"", false, true},
       true,
       false,
       true,
       true,
       true,
       pressShown,
       1},
      {"auto decides also on a question",
       press,
       {"0A0B0C", false, true},
       true,
       true,
       false,
       false,
       false,
       pressShown,
       1},
  };
  for (const Fs20Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LearnStep s = Fs20LearnStep(c.event, c.cell);
    EXPECT_EQ(s.match, c.match);
    EXPECT_EQ(s.ask, c.ask);
    EXPECT_EQ(s.beep, c.beep);
    EXPECT_EQ(s.done, c.done);
    EXPECT_EQ(s.nextRow, c.nextRow);
    EXPECT_EQ(s.cell, c.cell_);
    EXPECT_EQ(s.keyAssignment, c.keyAssignment);
    // A question quotes the address in its shown form, not the hexadecimal form of the event.
    if (c.ask) EXPECT_EQ(s.question, AddressReceivedQuestion(pressShown));
  }
}

TEST(Fs20LearnStep, TheAnswerDecidesAQuestion) {
  const LearnStep asking = Fs20LearnStep({"1B2C3D", "FS20", "18", ""}, {"0A0B0C", false, true});
  // The rest tests answers, which mean something only for a step that asks.
  ASSERT_TRUE(asking.ask);
  EXPECT_EQ(asking.question,
            "Es wurde die Adresse 1234 1341 - 1442 empfangen, soll diese in die aktuelle Zeile eingesetzt "
            "werden?");
  // Yes ends the learning with the offered address but stays on the row, unlike the filling of an
  // empty row, which moves on.
  const LearnStep yes = Answered(asking, true);
  EXPECT_TRUE(yes.match && yes.done);
  EXPECT_FALSE(yes.ask || yes.nextRow);
  EXPECT_EQ(yes.cell, "1234 1341 - 1442");
  // No takes back the match and the offered text, so the caller has nothing to write and goes on
  // waiting. Both answers start from the same const step.
  const LearnStep no = Answered(asking, false);
  EXPECT_FALSE(no.match || no.done);
  EXPECT_TRUE(no.cell.empty());
}

// The key rows end after the rest of the fetch, the sensor address at once.
TEST(Fs20LearnStep, TheProgramsTimeOutEndsWithTheInformation) {
  // The key alone decides: neither an empty address nor a different value changes the result.
  // Automatic assignment is on, yet keyAssignment stays 0 because no key was received.
  for (const EventRecord& e :
       {EventRecord{"", "INST-TIMEOUT", "", ""}, EventRecord{"x", "INST-TIMEOUT", "1", ""}}) {
    const LearnStep s = Fs20LearnStep(e, {"", false, true});
    EXPECT_TRUE(s.match);
    EXPECT_FALSE(s.done);
    EXPECT_TRUE(s.endsAfterFetch);
    EXPECT_EQ(s.info, kInstTimeoutMsg);
    EXPECT_TRUE(s.cell.empty());
    EXPECT_EQ(s.keyAssignment, 0);
    const LearnStep sensor = FhzSensorLearnStep(e, 2703, "");
    EXPECT_EQ(sensor.info, kInstTimeoutMsg);
    EXPECT_TRUE(sensor.done);
    EXPECT_FALSE(sensor.endsAfterFetch);
  }
}

TEST(EnOceanLearnStep, RockerAndContactTelegrams) {
  // An F6 telegram appends its field5 to the address, so "3" gives 0180AB12:3, while D5 delivers
  // the bare address. A release or an empty field5 must not match, or letting go of a rocker would
  // fill a row.
  struct Case {
    EventRecord e;
    bool lastRow;
    std::string cell;
    bool nextRow;
  } cases[] = {
      {{"0180AB12", "F6", "I", "3"}, false, "0180AB12:3", true},
      {{"0180AB12", "F6", "I", "3"}, true, "0180AB12:3", false},
      {{"0180AB12", "D5", "I", "1"}, false, "0180AB12", true},
      {{"0180AB12", "F6", "I", "0"}, false, "", false},  // the release
      {{"0180AB12", "F6", "I", ""}, false, "", false},
      {{"0180AB12", "A5", "F", "21.5"}, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.e.key + "/" + c.e.field5);
    const LearnStep s = EnOceanLearnStep(c.e, c.lastRow);
    EXPECT_EQ(s.cell, c.cell);
    // A filled cell is the sign of a match here, so match, beep and done are all derived from it;
    // only nextRow also depends on lastRow.
    EXPECT_EQ(s.match, !c.cell.empty());
    EXPECT_EQ(s.beep, !c.cell.empty());
    EXPECT_EQ(s.done, !c.cell.empty());
    EXPECT_EQ(s.nextRow, c.nextRow);
  }
}

TEST(FhzSensorLearnStep, ModulesTakeOnlyTheirOwnInstallEvent) {
  // For INSTHMS the hexadecimal address is stored as a decimal: 1A2B is 26 * 256 + 43 = 6699, and
  // 00FF is 255. "ZZ" is no number and does not match. The INST-ES-DEV and INST-EM-DEV addresses
  // stay as received, "05" with its zero.
  struct Case {
    int id;
    EventRecord e;
    std::string old;
    bool match;
    std::string cell;
    // Filled by the two device events: the event value itself for INST-ES-DEV, and 10 more for
    // INST-EM-DEV, so 2 gives 12. It is delivered even when the address is already known and the
    // cell comes back empty, as for 2760.
    std::optional<int> iData;
  } cases[] = {
      {2703, {"1A2B", "INSTHMS", "3", ""}, "", true, "6699", std::nullopt},
      {2703, {"1A2B", "INSTHMS", "3", ""}, "6699", true, "", std::nullopt},  // same: beep only
      {2703, {"1A2B", "INSTHMS", "2", ""}, "", false, "", std::nullopt},
      {2703, {"1A2B", "INSTHMS", "x", ""}, "", false, "", std::nullopt},
      {2703, {"ZZ", "INSTHMS", "3", ""}, "", false, "", std::nullopt},
      {2700, {"00FF", "INSTHMS", "0", ""}, "", true, "255", std::nullopt},
      {2750, {"05", "INST-ES-DEV", "2", ""}, "", true, "05", 2},
      {2760, {"05", "INST-ES-DEV", "1", ""}, "05", true, "", 1},
      {2761, {"05", "INST-ES-DEV", "3", ""}, "", true, "05", 3},
      {2761, {"05", "INST-ES-DEV", "1", ""}, "", false, "", std::nullopt},
      {2755, {"07", "INST-EM-DEV", "2", ""}, "", true, "07", 12},
      {2765, {"07", "INST-EM-DEV", "1", ""}, "", true, "07", 11},
      {2766, {"07", "INST-EM-DEV", "3", ""}, "", true, "07", 13},
      {2766, {"07", "INST-ES-DEV", "3", ""}, "", false, "", std::nullopt},
      {2901, {"07", "INST-ES-DEV", "2", ""}, "", false, "", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.e.key + " " + c.e.value);
    const LearnStep s = FhzSensorLearnStep(c.e, c.id, c.old);
    EXPECT_EQ(s.match, c.match);
    EXPECT_EQ(s.done, c.match);
    EXPECT_EQ(s.beep, c.match);
    EXPECT_EQ(s.cell, c.cell);
    EXPECT_EQ(s.iData, c.iData);
    EXPECT_FALSE(s.nextRow);
  }
}

}  // namespace
}  // namespace hardware

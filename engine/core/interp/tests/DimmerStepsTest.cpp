// What a value change leaves in a device's work records: the FS20 dimmer
// steps of a step dimmer and the thermostat's previous set point.
#include <gtest/gtest.h>

#include "engine/core/interp/DimmerSteps.h"
#include "engine/core/interp/ValueChange.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

TEST(DimmerSteps, EntryCodesComeFromTheRoomCodeText) {
  // The entry 11V stands before 1V on purpose of the lookup: a plain search for "1V:B" would hit
  // inside "11V:B99" and give 99 instead of 2. The blank before the 8 is skipped, and the last
  // entry counts without a semicolon.
  const std::string text = "R=A;11V:B99;1V:B2;2V:B 8;4V:B16";
  const std::vector<std::pair<std::int64_t, std::int32_t>> cases = {{1, 2}, {11, 99}, {2, 8},
                                                                    {3, 0}, {4, 16},  {0, 0}};
  for (const auto& [n, code] : cases) EXPECT_EQ(dimmerEntryCode(text, n), code) << n;
  // An empty text, an entry without digits and a missing entry give 0, the same as for an index of
  // 0.
  EXPECT_EQ(dimmerEntryCode("", 1), 0);
  EXPECT_EQ(dimmerEntryCode("1V:B", 1), 0);
}

// A change of the list index and the work record expected after it; slots beyond count stay 0 in
// both arrays.
struct StepCase {
  std::int64_t from, to;
  std::int32_t count;
  std::array<std::int32_t, 2> kinds, codes;
};

TEST(DimmerSteps, AChangeOfTheIndexPreparesTheStepsAndMarksTheSend) {
  // The five entries have the indexes 0 to 4. A change from off or to the top entry takes one step
  // of kind 0 with the code of the new entry, and a change to off one step of kind 11. Between
  // other entries both are needed: 4 to 1 gives kind 0 with code 2 from 1V:B2, then kind 11.
  const std::vector<StepCase> cases = {
      {0, 2, 1, {0, 0}, {8, 0}},                               // from off
      {2, 4, 1, {0, 0}, {16, 0}},                              // to the top entry
      {0, 4, 1, {0, 0}, {16, 0}}, {3, 0, 1, {11, 0}, {2, 0}},  // to off
      {2, 3, 2, {0, 11}, {0, 2}},                              // entry 3 has no code
      {4, 1, 2, {0, 11}, {2, 2}},
  };
  for (const StepCase& c : cases) {
    // A new House per case, so that no steps or send mark of the case before can satisfy the
    // checks.
    House h;
    const std::int32_t dimmer = h.addObject("DIMMER", ValueRecord::list(0));
    ObjectRecord& o = h.obj(dimmer);
    // The device code, hdwTyp 1 and the FS20 system together make the object a step dimmer; the
    // next test changes them one at a time.
    o.devCode = kDevCodeStepDimmer;
    o.hdwTyp = 1;
    o.maxValue = 5;
    o.roomCode = "R=A;11V:B99;1V:B2;2V:B8;4V:B16;";
    o.device = std::make_unique<DeviceRecord>();
    o.device->sysId = kSystemFs20;
    o.device->extension = CommandWorkRecord{};
    // The starting value is written directly into the variable, so it prepares no steps; the
    // change itself goes through setObjectValue.
    h.valueOf(dimmer).value = ValueRecord::list(static_cast<std::int32_t>(c.from));
    setObjectValue(h.interp(), h.valueOf(dimmer), ValueRecord::list(static_cast<std::int32_t>(c.to)),
                   kSourceProgram, false, 1);
    // std::get throws if the extension holds another record type, so the work record must have
    // been put there before the change.
    const auto& work = std::get<CommandWorkRecord>(o.device->extension);
    EXPECT_EQ(work.stepCount, c.count) << c.from << " -> " << c.to;
    EXPECT_EQ(work.stepKind, c.kinds) << c.from << " -> " << c.to;
    EXPECT_EQ(work.stepCode, c.codes) << c.from << " -> " << c.to;
    // An outputState of 2 marks the object for sending; the cases without steps leave it at 0.
    EXPECT_EQ(o.outputState, 2) << c.from << " -> " << c.to;
  }
}

TEST(DimmerSteps, NoStepsWithoutAChangeOrForOtherDimmers) {
  struct Case {
    const char* what;
    std::int32_t devCode, hdwTyp, system;
    std::int64_t from, to;
    int source;
  };
  // Each case differs from a working step dimmer in one condition, so a failure points to the
  // check that was lost.
  const std::vector<Case> cases = {
      {"same index", kDevCodeStepDimmer, 1, kSystemFs20, 2, 2, kSourceProgram},
      {"HomeMatic", kDevCodeStepDimmer, 1, 6000, 0, 2, kSourceProgram},
      {"not HT=1", kDevCodeStepDimmer, 0, kSystemFs20, 0, 2, kSourceProgram},
      {"other device code", 1200, 1, kSystemFs20, 0, 2, kSourceProgram},
      {"silent store", kDevCodeStepDimmer, 1, kSystemFs20, 0, 2, kSourceSilent},
  };
  for (const Case& c : cases) {
    House h;
    const std::int32_t dimmer = h.addObject("DIMMER", ValueRecord::list(0));
    ObjectRecord& o = h.obj(dimmer);
    o.devCode = c.devCode;
    o.hdwTyp = c.hdwTyp;
    o.maxValue = 5;
    o.roomCode = "1V:B2;2V:B8;";
    o.device = std::make_unique<DeviceRecord>();
    o.device->sysId = c.system;
    o.device->extension = CommandWorkRecord{};
    h.valueOf(dimmer).value = ValueRecord::list(static_cast<std::int32_t>(c.from));
    setObjectValue(h.interp(), h.valueOf(dimmer), ValueRecord::list(static_cast<std::int32_t>(c.to)),
                   c.source, false, 1);
    EXPECT_EQ(std::get<CommandWorkRecord>(o.device->extension).stepCount, 0) << c.what;
    EXPECT_EQ(o.outputState, 0) << c.what;
  }
}

TEST(DimmerSteps, AThermostatKeepsItsPreviousSetPoint) {
  House h;
  const std::int32_t room = h.addObject("RAUM", ValueRecord::realValue(21.0), 'N');
  const std::int32_t fht = h.addObject("FHT", ValueRecord::realValue(18.0), 'N');
  // The device code and the type of the extension go together: 10011 with RoomClimateRecord, 10020
  // with ClimateDeviceRecord.
  h.obj(room).devCode = 10011;
  h.obj(room).device = std::make_unique<DeviceRecord>();
  h.obj(room).device->extension = RoomClimateRecord{};
  h.obj(fht).devCode = 10020;
  h.obj(fht).device = std::make_unique<DeviceRecord>();
  h.obj(fht).device->extension = ClimateDeviceRecord{};
  Interpreter& it = h.interp();
  // workE takes the value from before the change: 21.0 when 19.5 is set, then 19.5 when 20.0 is
  // set, whether a device or a program is the source.
  setObjectValue(it, h.valueOf(room), ValueRecord::realValue(19.5), kSourceDevice, false, 2);
  EXPECT_EQ(std::get<RoomClimateRecord>(h.obj(room).device->extension).workE, 21.0);
  setObjectValue(it, h.valueOf(room), ValueRecord::realValue(20.0), kSourceProgram, false, 1);
  EXPECT_EQ(std::get<RoomClimateRecord>(h.obj(room).device->extension).workE, 19.5);
  setObjectValue(it, h.valueOf(fht), ValueRecord::realValue(22.0), kSourceDevice, false, 2);
  const auto& other = std::get<ClimateDeviceRecord>(h.obj(fht).device->extension);
  // For the other climate device the old value 18.0 is not stored: both fields read -1 after the
  // change.
  EXPECT_EQ(other.workA, -1.0);
  EXPECT_EQ(other.workB, -1.0);
}

}  // namespace
}  // namespace engine::interp::testing

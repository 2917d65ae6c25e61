// Device events into the event queue, error bits and level scaling.
#include <gtest/gtest.h>

#include "engine/core/interp/DeviceEvents.h"
#include "engine/core/interp/tests/InterpFixture.h"

namespace engine::interp::testing {
namespace {

// Three events are posted, but one without an address and one for CONNECTED are turned away with
// false, so the queue holds just the first.
TEST(DeviceEvents, ValueEventsAreQueuedUnlessEmptyOrConnected) {
  House h;
  EXPECT_TRUE(
      postDeviceEvent(h.state, "LEQ0123456:1", "STATE", ValueRecord::boolean(true), 7, kSystemHomeMatic));
  EXPECT_FALSE(postDeviceEvent(h.state, "", "STATE", ValueRecord::boolean(true), 7, kSystemHomeMatic));
  EXPECT_FALSE(
      postDeviceEvent(h.state, "LEQ0123456:1", "CONNECTED", ValueRecord::boolean(true), 7, kSystemHomeMatic));
  const auto events = h.state.events.takeAll();
  // An ASSERT, because the lines below read events[0].
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].sourceKind, 2);
  EXPECT_EQ(events[0].objectOrStatus, -1);
  EXPECT_EQ(events[0].address, "LEQ0123456:1");
  EXPECT_EQ(events[0].valueKey, "STATE");
  EXPECT_EQ(events[0].value, ValueRecord::boolean(true));
  EXPECT_EQ(events[0].bus, 7);
  EXPECT_EQ(events[0].system, kSystemHomeMatic);
}

TEST(DeviceEvents, HomeMaticStatusBelongsToTheWholeDevice) {
  House h;
  // System, address, whether an event is queued, and the address it carries. For HomeMatic the
  // channel is cut off, LEQ0123456:1 to LEQ0123456, and an address without a channel queues
  // nothing; system 2000 keeps the address whole.
  const std::vector<std::tuple<std::int32_t, std::string, bool, std::string>> cases = {
      {kSystemHomeMatic, "LEQ0123456:1", true, "LEQ0123456"},
      {kSystemHomeMatic, "LEQ0123456", false, ""},
      {kSystemHomeMatic, ":1", false, ""},  // the ":" is searched from the second character
      {2000, "1234:5", true, "1234:5"},
  };
  for (const auto& [system, address, queued, stored] : cases) {
    EXPECT_EQ(postDeviceStatusEvent(h.state, system, address, 4, 3), queued) << address;
    // takeAll empties the queue, so each case sees its own event alone.
    const auto events = h.state.events.takeAll();
    ASSERT_EQ(events.size(), queued ? 1u : 0u) << address;
    if (!queued) continue;
    // Status events are of kind 3 and carry the status, here 4, in the field that value events set
    // to -1.
    EXPECT_EQ(events[0].sourceKind, 3);
    EXPECT_EQ(events[0].objectOrStatus, 4);
    EXPECT_EQ(events[0].address, stored);
  }
}

TEST(DeviceEvents, ErrorBitsMarkTheDeviceStates) {
  House h;
  const std::int32_t sensor = h.addObject("SENSOR", ValueRecord::boolean(false));
  const std::int32_t plain = h.addObject("PLAIN", ValueRecord::boolean(false));
  h.obj(sensor).device = std::make_unique<DeviceRecord>();
  Interpreter& it = h.interp();
  // The bits add up over the calls: 2 and 4 leave 6. The object without a device and the unknown
  // index 999 must be passed over without effect.
  setObjectErrorFlags(it, sensor, 2);
  setObjectErrorFlags(it, sensor, 4);
  setObjectErrorFlags(it, plain, 4);
  setObjectErrorFlags(it, 999, 4);
  EXPECT_EQ(h.obj(sensor).device->errorFlags, 6);
  EXPECT_EQ(h.obj(sensor).device->statusFlags, 1);
  EXPECT_TRUE(h.state.deviceStatePushPending.load());
}

TEST(DeviceEvents, LevelsScaleOverTheListEntries) {
  House h;
  const std::int32_t blind = h.addObject("ROLLO", ValueRecord::list(0));
  // Five entries make four steps, and full level is index 0. The index is (1 - level) * 4 rounded
  // to the nearest: 0.13 gives 3.48 and so 3, 0.12 gives 3.52 and so 4.
  h.obj(blind).maxValue = 5;
  const std::int32_t single = h.addObject("EINS", ValueRecord::list(0));
  h.obj(single).maxValue = 1;
  Interpreter& it = h.interp();
  const VariableRecord& b = h.valueOf(blind);
  const std::vector<std::pair<double, std::int32_t>> levels = {{1.0, 0}, {0.0, 4},  {0.5, 2}, {0.6, 2},
                                                               {0.2, 3}, {0.13, 3}, {0.12, 4}};
  for (const auto& [level, index] : levels) EXPECT_EQ(deviceLevelToValue(it, level, b), index) << level;
  // The way back is exact for each index: 3 gives 1 - 3/4 = 0.25.
  for (std::int64_t index : {0, 1, 2, 3, 4})
    EXPECT_DOUBLE_EQ(valueToDeviceLevel(it, index, b), 1.0 - index / 4.0) << index;
  // A single entry has no steps, and the scaling would divide by 0; both directions give 0
  // instead.
  EXPECT_EQ(deviceLevelToValue(it, 0.3, h.valueOf(single)), 0);
  EXPECT_EQ(valueToDeviceLevel(it, 0, h.valueOf(single)), 0.0);
}

}  // namespace
}  // namespace engine::interp::testing

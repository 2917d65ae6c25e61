// The device states read at start: which devices and datapoints are asked,
// in which order, what reaches the event queue, and the FHT request.
#include <gtest/gtest.h>

#include "engine/core/interp/tests/InterpFixture.h"
#include "engine/services/StartupStates.h"

namespace engine::services {
namespace {

using interp::testing::House;

// Runs the start-up read with a fake reader in place of the device interface. `readStartupStates`
// walks the device objects, calls the reader for each datapoint it wants, queues the answers as
// device events and returns the calls that the caller still has to send. The tests record the
// reads in order and then compare the event queue, the bound variable and the returned calls with
// them.
TEST(StartupStates, MarkedDevicesAreAskedAndTheirAnswersQueuedAsDeviceEvents) {
  House house;
  house.state.config.centralAddress = "127.0.0.1";
  // NICHT has 1 where the devices asked below have 2, and TASTER has 2 but a PRESS key; neither is
  // read.
  house.addDeviceObject("NICHT", 0, 1, "AAA0001:1", "STATE", 6000);
  house.addDeviceObject("TASTER", 0, 2, "TA00001:1", "PRESS", 6000);
  house.addDeviceObject("LICHT", 0, 2, "LI00001:1", "STATE", 6000);
  house.addDeviceObject("WAND", 10014, 2, "WT00001:2", "SET_POINT_TEMPERATURE", 6000);
  house.addDeviceObject("STUMM", 10017, 2, "ST00001:1", "SET_POINT_TEMPERATURE", 6000);
  const std::int32_t blind = house.addDeviceObject("JAL", 1301, 2, "JA00001:1", "LEVEL", 6000);
  const std::int32_t slats = house.addVariable("JAL.SL", ValueRecord::realValue(0.0), blind);
  house.obj(blind).statusVars = {slats};

  std::vector<std::string> asked;
  // The answer is the running number of the read, so a queued value tells which read it came from:
  // the mode is read fifth and arrives as 5.
  const auto read = [&](const interp::PollRead& r) {
    asked.push_back(r.host + " " + std::to_string(r.port) + " " + r.address + " " + r.datapoint);
    // An empty record stands for no answer; nothing is queued for it, and no further datapoint of
    // this device is asked.
    if (r.address == "ST00001:1") return ValueRecord{};  // the device does not answer
    if (r.datapoint == "HUMIDITY") return ValueRecord{};
    if (r.datapoint == "LEVEL_SLATS") return ValueRecord::realValue(0.25);
    return ValueRecord::integer(static_cast<std::int64_t>(asked.size()));
  };
  EXPECT_TRUE(readStartupStates(house.interp(), read).empty());

  EXPECT_EQ(asked, (std::vector<std::string>{
                       "127.0.0.1 2001 LI00001:1 STATE",
                       "127.0.0.1 2001 WT00001:2 SET_POINT_TEMPERATURE",
                       "127.0.0.1 2001 WT00001:1 ACTUAL_TEMPERATURE",
                       "127.0.0.1 2001 WT00001:1 HUMIDITY",
                       "127.0.0.1 2001 WT00001:1 SET_POINT_MODE",
                       "127.0.0.1 2001 WT00001:8 STATE",
                       "127.0.0.1 2001 ST00001:1 SET_POINT_TEMPERATURE",
                       "127.0.0.1 2001 JA00001:1 LEVEL",
                       "127.0.0.1 2001 JA00001:1 LEVEL_SLATS",
                   }));
  std::vector<std::string> queued;
  for (const EventRecord& e : house.state.events.takeAll()) {
    EXPECT_EQ(e.sourceKind, 2);
    EXPECT_EQ(e.system, 6000);
    queued.push_back(e.address + " " + e.valueKey + " " + std::to_string(e.value.number));
  }
  // The numbers 4 and 7 are missing because HUMIDITY and STUMM gave no answer, and the ninth read,
  // the slats, bypasses the queue.
  EXPECT_EQ(queued, (std::vector<std::string>{
                        "LI00001:1 STATE 1",
                        "WT00001:2 SET_POINT_TEMPERATURE 2",
                        "WT00001:1 ACTUAL_TEMPERATURE 3",
                        "WT00001:1 SET_POINT_MODE 5",
                        "WT00001:8 STATE 6",
                        "JA00001:1 LEVEL 8",
                    }));
  // The slats value goes straight to the blind's first bound variable.
  EXPECT_EQ(house.var(slats).value, ValueRecord::realValue(0.25));
}

TEST(StartupStates, FhtThermostatsGetTheirStatusRequest) {
  House house;
  house.tables.settings.fhzAddress = "192.168.0.20";
  house.addDeviceObject("FHT", 10020, 0, "1234", "MEASURED", 2000, 12000);
  // Without an address there is nothing to send the request to, so this thermostat yields no call.
  house.addDeviceObject("OHNE", 10020, 0, "", "MEASURED", 2000, 12000);
  house.addDeviceObject("FS20", 0, 2, "5678", "STATE", 2000, 12000);
  bool askedAny = false;
  const auto calls = readStartupStates(house.interp(), [&](const interp::PollRead&) {
    askedAny = true;
    return ValueRecord{};
  });
  // The thermostats are not read through the callback; their request comes back as a call for the
  // caller to send.
  EXPECT_FALSE(askedAny);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].host, "192.168.0.20");
  EXPECT_EQ(calls[0].port, 12000);
  EXPECT_EQ(calls[0].method, "setValue");
  EXPECT_EQ(static_cast<const std::string&>(calls[0].params[0]), "1234");
  EXPECT_EQ(static_cast<const std::string&>(calls[0].params[1]), "FHTCMD");
  EXPECT_EQ(static_cast<int>(calls[0].params[2]), kFhtStatusRequest);
}

}  // namespace
}  // namespace engine::services

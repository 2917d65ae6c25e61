#include "configurator/hardware/core/ConnectionSettings.h"

#include <gtest/gtest.h>

namespace hardware {
namespace {

// The engine's address from the central's field, the test field and where
// the engine runs.
TEST(ConnectionSettings, EngineAddressStaysOnThisPcWhenACentralIsTypedInPcMode) {
  struct Case {
    const char *central, *test;
    bool testShown, onThisPc;
    const char *own, *engine;
  } cases[] = {
      {"192.168.1.20", "", false, false, "192.168.1.5", "192.168.1.20"},     // engine on the central
      {"192.168.1.20", "10.0.0.9", true, false, "192.168.1.5", "10.0.0.9"},  // the test field wins
      {"192.168.1.20", "192.168.1.20", true, true, "", "127.0.0.1"},         // same text: not used
      {"192.168.1.5", "", false, true, "192.168.1.5", "192.168.1.5"},        // "PC" as designed: own
      {"192.168.1.20", "", false, true, "192.168.1.5", "192.168.1.5"},       // a central typed
      {"127.0.0.2", "", false, true, "", "127.0.0.1"},                       // no own address checked
      {"", "", false, true, "192.168.1.5", ""},                              // nothing typed
  };
  for (const Case& c : cases)
    EXPECT_EQ(EngineAddressOf(c.central, c.test, c.testShown, c.onThisPc, c.own), c.engine)
        << c.central << " " << c.test << " " << c.onThisPc;
}

}  // namespace
}  // namespace hardware

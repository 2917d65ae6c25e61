/*
 * Runs FhzProgramHost over a table of gateway texts and programs, checking whether it picks the
 * gateway or falls back to IPTaskR.
 */
#include "configurator/hardware/core/FhzHost.h"

#include <gtest/gtest.h>

namespace {

TEST(FhzHost, GatewayOnlyForTheFhz2000ProgramAndOnlyWhenFullLength) {
  struct Case {
    // "10.0.0." has seven characters, one too few, so the fallback is expected.
    const char* gateway;
    hardware::FhzProgram program;
    const char* host;
  } cases[] = {
      {"192.168.1.20", hardware::FhzProgram::Fhz2000, "192.168.1.20"},
      {"10.0.0.1", hardware::FhzProgram::Fhz2000, "10.0.0.1"},  // eight characters
      {"10.0.0.", hardware::FhzProgram::Fhz2000, "127.0.0.9"},
      {"", hardware::FhzProgram::Fhz2000, "127.0.0.9"},
      {"192.168.1.20", hardware::FhzProgram::Fhz1xxx, "127.0.0.9"},
  };
  for (const Case& c : cases) {
    model::TEinstData e;
    // Differs from every gateway in the table, so the result shows which field was used.
    e.IPTaskR = "127.0.0.9";
    e.IPFHZGatewayCCU = c.gateway;
    EXPECT_EQ(hardware::FhzProgramHost(e, c.program), c.host) << c.gateway;
  }
}

}  // namespace

/*
 * Chooses between two settings and trims blanks before the length test, so padding cannot make up
 * the eight characters.
 */
#include "configurator/hardware/core/FhzHost.h"

#include "configurator/model/TextHelpers.h"

namespace hardware {

std::string FhzProgramHost(const model::TEinstData& einst, FhzProgram program) {
  if (program == FhzProgram::Fhz2000) {
    std::string gateway = model::TrimBlanks(einst.IPFHZGatewayCCU);
    if (gateway.size() >= 8) return gateway;
  }
  return model::TrimBlanks(einst.IPTaskR);
}

}  // namespace hardware

#pragma once
// The host that runs the FHZ programs: the FHZ 2000 program runs at the
// gateway address when one is set (eight characters or more), otherwise,
// like the FHZ 1xxx program, on the engine's host.
#include <string>

#include "configurator/model/Records.h"

namespace hardware {

enum class FhzProgram { Fhz2000, Fhz1xxx };

std::string FhzProgramHost(const model::TEinstData& einst, FhzProgram program);

}  // namespace hardware

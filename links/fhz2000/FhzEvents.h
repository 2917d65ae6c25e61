#pragma once
// Events of the FHZ parsers with the road each takes.
#include <vector>

#include "links/core/LinkEvent.h"

namespace links::fhz {

enum class Road {
  Target,        // to the configuration target, when one is registered
  Engine,        // to the engine while its gate is set
  EngineAlways,  // to the engine whatever the gate says
};

struct FhzEvent {
  LinkEvent event;
  Road road = Road::Engine;
};

using FhzEvents = std::vector<FhzEvent>;

}  // namespace links::fhz

#pragma once
// The messages of one catalogue build, shown together in one box at its end
// instead of one box per fault, and every one written to the log.
#include "platform/CollectedMessages.h"

namespace hardware {

class CatalogMessages : public platform::CollectedMessages {
 public:
  CatalogMessages() : CollectedMessages("Modulkatalog: ") {}
};

}  // namespace hardware

#include "updaters/core/ProgramCloser.h"

#include "platform/ProcessRegistry.h"
#include "platform/UserPort.h"

namespace updaters {

void closeByTitle(const std::string& title) {
  platform::requestClose(title);
}

bool closeAndWait(const std::string& title, int limitMs, platform::UserPort& waits, int pollMs) {
  return waits.waitUntil(
      [&] {
        if (!platform::findProcess(title)) return true;
        // Asked again on every turn, as a program may miss an early request.
        platform::requestClose(title);
        return false;
      },
      limitMs, pollMs);
}

}  // namespace updaters

#include <malloc.h>

#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/taskrunner/CommandLine.h"
#include "engine/taskrunner/EndSignal.h"
#include "engine/taskrunner/Engine.h"
#include "platform/ProcessRegistry.h"

int main(int argc, char** argv) {
  // Before anything else, so that an early end request is never lost.
  const std::atomic<bool>& endSignal = engine::installEndSignals();
  // Found and closed by its title, the full path of the executable.
  const platform::ConsoleRegistration record;
  // Large buffers (request bodies) always come from and go back to the
  // system, so memory returns once a burst of big requests is over.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::Engine eng(engine::engineState(), endSignal);
  return eng.run(engine::parseCommandLine(args));
}

#include <string>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/taskrunner/CommandLine.h"
#include "engine/taskrunner/EndSignal.h"
#include "engine/taskrunner/Engine.h"

int main(int argc, char** argv) {
  const std::atomic<bool>& endSignal = engine::installEndSignals();
  std::vector<std::string> args(argv + 1, argv + argc);
  engine::Engine eng(engine::engineState(), endSignal);
  return eng.run(engine::parseCommandLine(args));
}

#pragma once
// A large program file in the form OVCompile writes.
#include <string>

namespace bench {

struct ProgramSize {
  int objects = 5000;
  int devices = 2000;
  int views = 20;
  int port = 2110;  // the engine's server port (0: a free one)
  // Placements side by side in rows of this many (0: all at one spot).
  int columns = 0;
};

// The scrambled bytes of the file.
std::string makeProgramFile(const ProgramSize& size);

}  // namespace bench

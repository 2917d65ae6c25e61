#pragma once
// Project source of a large house for the compile benchmark: switch objects
// that each carry the same 20 German statements, naming their neighbours.
#include <string>
#include <vector>

namespace bench {

// The lines of the project source after "QUENTA".
std::vector<std::string> benchProjectLines(int objects);
// The whole unscrambled project source: the header lines and these lines,
// each closed by CR LF.
std::string benchProjectSource(int objects);

}  // namespace bench

#pragma once
// Reads the project source into the compiler's tables.
#include <string>
#include <string_view>

#include "compiler/CompilerState.h"

namespace compiler {

void setAstroDefaults(CompilerState& state);

// 1 read to the end or to "@CDATB"; -3 cannot be opened or is damaged;
// -444 an object block without name.
int readSourceFile(CompilerState& state, const std::string& path);

// The same on the file's bytes (tests and the file reader).
int readSourceBytes(CompilerState& state, std::string_view bytes);

int readInitLine(CompilerState& state, std::string_view line);
int readTypeDefLine(CompilerState& state, std::string_view line);
int readSunLine(CompilerState& state, std::string_view line);

}  // namespace compiler

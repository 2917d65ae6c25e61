#pragma once
// Writes the program file from the compiler's tables.
#include <ctime>

#include "compiler/CompilerState.h"
#include "format/ProgramFileLines.h"

namespace compiler {

// Every line after the header, in section order, into `out`. Sets the
// objects' variable index fields and appends the warnings for devices
// without address to the report lines.
void emitProgramFile(CompilerState& state, format::ProgramFileWriter& out, std::time_t when);

// 0 when the program file (source path less four characters, ".KEX") was
// written; -2 when it cannot be written. No file is left behind on failure.
int writeProgramFile(CompilerState& state);

}  // namespace compiler

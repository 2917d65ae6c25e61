#pragma once
// What both fuzz targets share: the shipped language files, read once,
// loaded into each fresh compiler run.
#include "compiler/CompilerState.h"

namespace compiler::fuzz {

// A fresh run with the language tables of the shipped files.
void loadLanguage(CompilerState& state);

// The compile result of the last input (negative: an error code); the
// replay test expects the seeds to compile.
inline int lastResult = 0;

}  // namespace compiler::fuzz

#pragma once
// What both fuzz targets share: the shipped language files, read once,
// loaded into each fresh compiler run.
#include "compiler/CompilerState.h"

namespace compiler::fuzz {

// A fresh run with the language tables of the shipped files.
void loadLanguage(CompilerState& state);

}  // namespace compiler::fuzz

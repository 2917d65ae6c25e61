#pragma once
// The compile pass over all objects.
#include "compiler/CompilerState.h"
#include "compiler/StatementCompiler.h"

namespace compiler {

// 1 when all objects compiled; the first negative result otherwise.
int compileAllObjects(CompilerState& state, StatementCompiler& statements);

}  // namespace compiler

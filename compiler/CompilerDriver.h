#pragma once
// One compiler run: language files, source, compile pass, program file and
// report, in that order.
#include <string>

#include "compiler/StatementCompiler.h"

namespace compiler {

// The run's result code: 0 success, negative failure codes.
int runCompiler(const std::string& sourcePath, const std::string& languagePrefix, StatementCompiler& statements);

// The process exit status of a result: its low byte, never 0 for a failure.
int exitStatus(int result);

}  // namespace compiler

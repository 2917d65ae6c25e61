#pragma once
// One compiler run: language files, source, compile pass, program file and
// report, in that order.
#include <cstddef>
#include <string>

#include "compiler/CompilerState.h"
#include "compiler/StatementCompiler.h"

namespace compiler {

// The run's result code: 0 success, negative failure codes. A source larger
// than sourceLimit bytes (0: the default of 256 MiB) is refused unread.
int runCompiler(const std::string& sourcePath, const std::string& languagePrefix,
                StatementCompiler& statements, std::size_t sourceLimit = 0);
// The same into the caller's tables (fresh ones).
int runCompiler(CompilerState& state, const std::string& sourcePath, const std::string& languagePrefix,
                StatementCompiler& statements, std::size_t sourceLimit = 0);

// The language prefix of the command line: a folder named without its
// trailing "/" gets one; any other text is a plain prefix.
std::string languagePrefixOf(const std::string& argument);

// The source bound from the environment's OVCOMPILE_SOURCE_LIMIT (bytes);
// 0 when unset or not a positive number.
std::size_t sourceLimitSetting();

// The process exit status of a result: its low byte, never 0 for a failure.
int exitStatus(int result);

}  // namespace compiler

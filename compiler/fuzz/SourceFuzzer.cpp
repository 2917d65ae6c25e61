// Whole project sources: the reader, then the compile pass over every
// object, with the shipped language files.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "compiler/CompilePass.h"
#include "compiler/SourceReader.h"
#include "compiler/fuzz/FuzzHouse.h"
#include "compiler/statements/ObjectCompiler.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  compiler::CompilerState state;
  compiler::fuzz::loadLanguage(state);
  compiler::setAstroDefaults(state);
  compiler::fuzz::lastResult =
      compiler::readSourceBytes(state, std::string_view(reinterpret_cast<const char*>(data), size));
  if (compiler::fuzz::lastResult <= 0) return 0;
  compiler::statements::ByteCodeStatementCompiler statements;
  compiler::fuzz::lastResult = compiler::compileAllObjects(state, statements);
  return 0;
}

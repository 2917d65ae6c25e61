// OVCompile <project source> [language file prefix]
#include <cstdio>
#include <string>

#include "compiler/CompilerDriver.h"
#include "compiler/statements/ObjectCompiler.h"
#include "platform/ProcessRegistry.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: OVCompile <project source> [language file prefix]\n");
    return compiler::exitStatus(-2);
  }
  const platform::ConsoleRegistration record;
  compiler::statements::ByteCodeStatementCompiler statements;
  int result =
      compiler::runCompiler(argv[1], argc > 2 ? argv[2] : "", statements, compiler::sourceLimitSetting());
  return compiler::exitStatus(result);
}

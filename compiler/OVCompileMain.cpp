// OVCompile <project source> [language file prefix]
#include <malloc.h>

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
  // One short run that builds large tables: freed memory is kept for the
  // next allocation rather than handed back and faulted in again.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  const platform::ConsoleRegistration record;
  compiler::statements::ByteCodeStatementCompiler statements;
  // The tables stay until the process ends: freeing them entry by entry
  // would only cost time.
  static compiler::CompilerState* const tables = new compiler::CompilerState;
  int result = compiler::runCompiler(*tables, argv[1], argc > 2 ? argv[2] : "", statements,
                                     compiler::sourceLimitSetting());
  return compiler::exitStatus(result);
}

// OVCompile <project source> [language file prefix]
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#include <cstdio>
#include <string>

#include "compiler/CompilerDriver.h"
#include "compiler/statements/ObjectCompiler.h"
#include "platform/ProcessRegistry.h"

namespace {

// Room for the tables of a large house, taken at once.
constexpr std::size_t kHeapReserve = std::size_t{48} << 20;

// Grows the heap by `bytes` and gives them back to the allocator, which
// keeps them. Where the system offers large pages the room is marked for
// them: the tables then fill a few pages instead of thousands.
void reserveHeap(std::size_t bytes) {
  void* block = std::malloc(bytes);
  if (!block) return;
  constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;
  const auto start = (reinterpret_cast<std::uintptr_t>(block) + kLargePage - 1) & ~(kLargePage - 1);
  const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(kLargePage - 1);
  if (end > start) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
  std::free(block);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: OVCompile <project source> [language file prefix]\n");
    return compiler::exitStatus(-2);
  }
  // One short run that builds large tables: freed memory is kept for the
  // next allocation rather than handed back and faulted in again.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  reserveHeap(kHeapReserve);
  const platform::ConsoleRegistration record;
  compiler::statements::ByteCodeStatementCompiler statements;
  // The tables stay until the process ends: freeing them entry by entry
  // would only cost time.
  static compiler::CompilerState* const tables = new compiler::CompilerState;
  int result = compiler::runCompiler(*tables, argv[1], argc > 2 ? argv[2] : "", statements,
                                     compiler::sourceLimitSetting());
  return compiler::exitStatus(result);
}

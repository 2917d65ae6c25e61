#include "compiler/CompilePass.h"

#include "compiler/Numbering.h"

namespace compiler {

int compileAllObjects(CompilerState& state, StatementCompiler& statements) {
  numberObjects(state);
  state.lastVariableIndex = numberVariables(state) - 1;
  resolveVariableOwners(state);
  state.codeBuffer.assign(4000, 0);
  for (std::size_t i = 0; i < state.objects.size(); ++i) {
    TOVObject* const object = state.objects[i].get();
    // The statements were read long before: while this object is
    // compiled, the next one's are fetched, and the object after it.
    if (i + 1 < state.objects.size()) state.objects[i + 1]->programLines.prefetch();
    if (i + 2 < state.objects.size()) {
      const char* const next = reinterpret_cast<const char*>(state.objects[i + 2].get());
      for (std::size_t at = 0; at < sizeof(TOVObject); at += 64) __builtin_prefetch(next + at);
    }
    state.codePosition = 0;
    int r = statements.compileObject(state, *object);
    if (r < 0) return r;
    resolveObjectReferences(state, *object);
  }
  if (!state.modules.empty()) resolveModuleMembers(state);
  if (!state.psLines.empty()) resolvePsLines(state);
  if (!state.matLines.empty()) resolveMatLines(state);
  return 1;
}

}  // namespace compiler

#pragma once
// Seam for compiling the statement lines of one object into byte code.
#include "compiler/CompilerState.h"

namespace compiler {

class StatementCompiler {
 public:
  virtual ~StatementCompiler() = default;
  // 1 on success (also for an object without program lines) with the
  // object's byte code set; a negative error code after appending the
  // error's report lines.
  virtual int compileObject(CompilerState& state, TOVObject& object) = 0;
};

// Compiles objects without statements; the first statement line of an
// object is refused as a statement that begins with no known word.
class NoStatementCompiler final : public StatementCompiler {
 public:
  int compileObject(CompilerState& state, TOVObject& object) override;
};

}  // namespace compiler

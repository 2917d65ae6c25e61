#pragma once
// Compiles the statement lines of one object into its byte code.
#include "compiler/StatementCompiler.h"

namespace compiler::statements {

// 1 on success (also for an object without statements) with the object's
// byte code set; a negative error code after its report lines.
int compileObject(CompilerState& state, TOVObject& object);

class ByteCodeStatementCompiler final : public StatementCompiler {
 public:
  int compileObject(CompilerState& state, TOVObject& object) override;
};

}  // namespace compiler::statements

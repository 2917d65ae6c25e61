#pragma once
// Splits one prepared statement into tokens for the code generator.
#include <string>

#include "compiler/statements/StatementContext.h"

namespace compiler::statements {

// 1 on success; the first negative result of the code generator or the
// lexer, with the token that caused it in errorToken.
int lexLine(StatementContext& ctx, const std::string& statement, std::string& errorToken);

}  // namespace compiler::statements

#pragma once
// Turns the tokens of one statement, one at a time, into byte code.
#include <string>

#include "compiler/statements/StatementContext.h"

namespace compiler::statements {

// Resets the per-statement state (generator values, saved states,
// condition and expression state) before a statement is lexed.
void resetStatementState(StatementContext& ctx);

// kind: 'I' identifier or keyword, 'N' number, 'C' operator, 'L' label,
// 'Q' end of statement. 1 consumed, 2 pass the same token again, 0 end of
// statement with nothing open, negative error code.
int generateCode(StatementContext& ctx, char kind, const std::string& token);

}  // namespace compiler::statements

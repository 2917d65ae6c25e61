#pragma once
// Joins lines ending with "," and IF conditions running until "$THEN" into
// one statement and hands complete statements to the lexer.
#include <string>
#include <string_view>

#include "compiler/statements/StatementContext.h"

namespace compiler::statements {

// 1 when a statement was compiled (or nothing was to be done), 2 when the
// line waits for the next one, or a negative error code.
int assembleStatement(StatementContext& ctx, std::string_view line, int row, std::string& errorToken);

}  // namespace compiler::statements

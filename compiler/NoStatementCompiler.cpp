/*
 * Compiles objects without knowing any statement: one with no program lines gives 1 and empty byte
 * code, any other a syntax error on its first line.
 */
#include "compiler/CompileReport.h"
#include "compiler/ErrorCodes.h"
#include "compiler/StatementCompiler.h"

namespace compiler {

int NoStatementCompiler::compileObject(CompilerState& state, TOVObject& object) {
  object.byteCode.clear();
  if (object.programLines.empty()) return 1;
  const std::string_view line = object.programLines.front();
  std::size_t start = line.find_first_not_of(' ');
  std::string word;
  // Without a further blank the word runs to the line's end.
  if (start != std::string_view::npos) word = line.substr(start, line.find(' ', start) - start);
  state.reportLines.push_back(report::syntaxError(err::kUnknownStatement, object.name, 1, line, word));
  return -err::kUnknownStatement;
}

}  // namespace compiler

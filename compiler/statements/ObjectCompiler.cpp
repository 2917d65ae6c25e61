/*
 * Takes an object's program lines in order: quoted literals are pooled, the text is put in upper
 * case and prepared, and statement assembly joins and lexes it into the shared code buffer. After
 * the last line, jumps are patched with their label positions, the end byte is written and the
 * buffer is copied to the object. The first error adds a report line and ends the compile.
 */
#include "compiler/statements/ObjectCompiler.h"
#include "compiler/ErrorCodes.h"
#include "platform/Cp1252.h"

#include <algorithm>
#include <string>

#include "compiler/CompileReport.h"
#include "compiler/TextHelpers.h"
#include "compiler/statements/Operands.h"
#include "compiler/statements/StatementAssembly.h"
#include "compiler/statements/StatementContext.h"
#include "compiler/statements/StatementPreparation.h"
#include "format/ByteCode.h"

namespace compiler::statements {

namespace {

// Replaces each quoted literal by the name of its pooled text variable.
// false when a literal is not closed.
bool poolTextLiterals(CompilerState& state, std::string& work) {
  for (;;) {
    // npos is the largest size_t, so min picks the earlier quote of either kind, and the other
    // kind may stand inside the literal. The replacement holds no quote, so the loop ends.
    const std::size_t open = std::min(work.find('"'), work.find('\''));
    if (open == std::string::npos) return true;
    const std::size_t close = work.find(work[open], open + 1);
    if (close == std::string::npos) return false;
    const std::int32_t idx = poolText(state, std::string_view(work).substr(open + 1, close - open - 1));
    work.replace(open, close - open + 1, "#" + std::to_string(idx));
  }
}

int resolveLabels(CompilerState& state, const std::string& objectName) {
  for (TLabel& jump : state.labels) {
    // Jumps ('S') become 'X' once handled; the first 'T' label of the same name supplies the
    // position. This waits for all lines because a jump may precede its label.
    if (jump.kind != 'S') continue;
    jump.kind = 'X';
    const TLabel* target = nullptr;
    for (const TLabel& l : state.labels) {
      if (l.kind == 'T' && l.name == jump.name) {
        target = &l;
        break;
      }
    }
    if (!target) {
      state.reportLines.push_back(report::labelMissing(objectName, jump.name));
      return -err::kLabelMissing;
    }
    format::bc::patchInt32(state.codeBuffer, static_cast<std::size_t>(jump.codePosition),
                           target->codePosition);
  }
  return 1;
}

}  // namespace

int compileObject(CompilerState& state, TOVObject& object) {
  object.byteCode.clear();
  if (object.programLines.empty()) return 1;
  StatementContext ctx(state, object);
  state.labels.clear();
  int row = 1;
  int ifRow = -1;
  std::string ifLine;
  std::string work;
  for (const std::string_view line : object.programLines) {
    work.assign(1, ' ').append(line).push_back(' ');
    // Must run before the upper-casing, or literals would be pooled with changed case.
    if (!poolTextLiterals(state, work)) {
      state.reportLines.push_back(report::unclosedLiteral(object.name, row, line));
      return -err::kUnclosedLiteral;
    }
    platform::upperGermanInPlace(work);
    prepareStatementLine(state, work);
    std::string errorToken;
    // Without its blanks at either end.
    std::string_view statement = work;
    while (!statement.empty() && statement.front() == ' ') statement.remove_prefix(1);
    while (!statement.empty() && statement.back() == ' ') statement.remove_suffix(1);
    const int r = assembleStatement(ctx, statement, row, errorToken);
    // Keeps the first row at which an IF stays open, so that a missing THEN is reported there and
    // not at the last row.
    if (ctx.pendingIf && ifRow == -1) {
      ifRow = row;
      ifLine = line;
    } else if (!ctx.pendingIf) {
      ifRow = -1;
    }
    if (r < 0) {
      state.reportLines.push_back(report::syntaxError(-r, object.name, row, line, errorToken));
      return r;
    }
    ++row;
  }
  if (ctx.pendingIf) {
    state.reportLines.push_back(report::thenMissing(object.name, ifRow, ifLine));
    return -err::kThenMissing;
  }
  if (int r = resolveLabels(state, object.name); r < 0) return r;
  if (!ctx.ifStack.empty()) {
    state.reportLines.push_back(report::endIfMissing(object.name));
    return -err::kEndIfMissing;
  }
  ctx.put(format::bc::kEndOfCode);
  --state.codePosition;  // the end byte is counted below, not advanced over
  const std::int32_t end = state.codePosition;
  // The end byte sits at index end, hence the + 1: with end at 10, 11 bytes are copied. With end
  // at 0 the byte code stays empty.
  if (end > 0) object.byteCode.assign(state.codeBuffer.begin(), state.codeBuffer.begin() + end + 1);
  return 1;
}

int ByteCodeStatementCompiler::compileObject(CompilerState& state, TOVObject& object) {
  return statements::compileObject(state, object);
}

}  // namespace compiler::statements

#include "compiler/statements/StatementAssembly.h"
#include "compiler/ErrorCodes.h"

#include "compiler/TextHelpers.h"
#include "compiler/statements/StatementLexer.h"

namespace compiler::statements {

namespace {

bool endsWith(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

int assembleStatement(StatementContext& ctx, std::string line, int row, std::string& errorToken) {
  std::string end = line;
  while (!end.empty() && end.back() == ' ') end.pop_back();
  if (!end.empty() && end.back() == ',') {
    end.pop_back();
    ctx.pendingText += end;
    ctx.pendingText += ' ';
    return 2;
  }
  ctx.pendingText += line;
  line = text::trim(line);
  if (!ctx.pendingIf && text::startsWith(line, "$IF")) ctx.pendingIf = true;
  if (ctx.pendingIf) {
    if (endsWith(line, "$ELSE")) return -err::kElseAfterStatement;
    if (endsWith(line, "$ENDIF")) return -err::kEndIfAfterStatement;
    if (!endsWith(line, "$THEN")) {
      ctx.pendingText += ' ';
      return 2;
    }
    ctx.pendingIf = false;
  }
  const int r = lexLine(ctx, ctx.pendingText, errorToken);
  if (r < 0) return r;
  ctx.pendingText.clear();
  return 1;
}

}  // namespace compiler::statements

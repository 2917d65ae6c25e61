/*
 * Gathers lines in the context's pending text until they form a whole statement, then lexes it; 2
 * asks for another line, 1 means lexed, a negative value is an error.
 */
#include "compiler/statements/StatementAssembly.h"
#include "compiler/ErrorCodes.h"

#include "compiler/TextHelpers.h"
#include "compiler/statements/StatementLexer.h"

namespace compiler::statements {

namespace {

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

int assembleStatement(StatementContext& ctx, std::string_view line, int row, std::string& errorToken) {
  std::string_view end = line;
  while (!end.empty() && end.back() == ' ') end.remove_suffix(1);
  // The comma gives way to a blank: "A = B," followed by "C" is lexed as "A = B C".
  if (!end.empty() && end.back() == ',') {
    end.remove_suffix(1);
    ctx.pendingText += end;
    ctx.pendingText += ' ';
    return 2;
  }
  ctx.pendingText += line;
  std::string_view trimmed = end;
  while (!trimmed.empty() && trimmed.front() == ' ') trimmed.remove_prefix(1);
  // An IF complete on one line sets and clears pendingIf within this call; otherwise lines gather
  // until one ends in $THEN.
  if (!ctx.pendingIf && text::startsWith(trimmed, "$IF")) ctx.pendingIf = true;
  if (ctx.pendingIf) {
    if (endsWith(trimmed, "$ELSE")) return -err::kElseAfterStatement;
    if (endsWith(trimmed, "$ENDIF")) return -err::kEndIfAfterStatement;
    if (!endsWith(trimmed, "$THEN")) {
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

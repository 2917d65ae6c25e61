/*
 * Answers the line queries from the document's text blocks, which match the visible lines because
 * the constructor turns wrapping off.
 */
#include "configurator/shell/controls/ExtMemo.h"

#include <QTextBlock>

namespace shell {

TExtMemo::TExtMemo(QWidget* parent) : QPlainTextEdit(parent) {
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

int TExtMemo::GetIndex(int Line) const {
  QTextBlock block = document()->findBlockByNumber(Line);
  return block.isValid() ? block.position() : -1;
}

int TExtMemo::GetLine(int Index) const {
  if (Index < 0) return textCursor().blockNumber();
  QTextBlock block = document()->findBlock(Index);
  return block.isValid() ? block.blockNumber() : document()->blockCount() - 1;
}

int TExtMemo::GetLength(int Index) const {
  QTextBlock block = Index < 0 ? textCursor().block() : document()->findBlock(Index);
  if (!block.isValid()) block = document()->lastBlock();
  return block.length() - 1;
}

}  // namespace shell

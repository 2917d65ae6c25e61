#pragma once
// A multi-line text field with the line queries of the object editor:
// lines are the text's lines (no wrapping), indices count characters from
// 0 with one for each line break.
#include <QPlainTextEdit>

namespace shell {

class TExtMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TExtMemo(QWidget* parent = nullptr);

  // Index of the first character of Line; -1 when there is no such line.
  int GetIndex(int Line) const;
  // Line that holds character Index (-1: the cursor's line).
  int GetLine(int Index) const;
  // Length of the line that holds character Index (-1: the cursor's line).
  int GetLength(int Index) const;
  void SetTabs() {}
};

}  // namespace shell

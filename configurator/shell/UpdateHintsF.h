#pragma once
// The release notes "Hinweise zu dieser Version ": for each release,
// newest first, "Release " and its number, its notes, an empty line and a
// line of 44 "-". Shown from the help menu and at the first start after an
// update when the notes hold more than 3 lines.
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace shell {

// The notes supplied with the program.
QString releaseNotes();
// Whether the first start after an update shows them.
bool showReleaseNotesAfterUpdate(const QString& notes);

class TUpdateHintsF : public QDialog {
  Q_OBJECT

 public:
  explicit TUpdateHintsF(QWidget* parent = nullptr);

  QLabel* HintLb;
  QPlainTextEdit* Memo1;
  QPushButton* OKBt;
};

}  // namespace shell

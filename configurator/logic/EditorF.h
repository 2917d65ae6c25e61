#pragma once
// "Editor": the free-text editor of an object's own statements with find,
// replace, undo, clipboard, a position display and two insert lists. Its
// place and size persist in the settings.
#include <QDialog>
#include <string>
#include <vector>

#include "configurator/model/Project.h"

class QLabel;
class QListWidget;
class QMenu;
class QPlainTextEdit;

namespace logic {

class TFindDialog;

class TEditorF : public QDialog {
  Q_OBJECT

 public:
  explicit TEditorF(model::Project& project, QWidget* parent = nullptr);
  ~TEditorF() override;

  // What the object editor hands over and takes back.
  void SetStatementWords(const std::vector<std::string>& words);
  void SetLines(const std::vector<std::string>& lines);
  std::vector<std::string> Lines() const;
  void SetCaret(int position);
  int Caret() const;

  TFindDialog* findDialog() const { return FindDialog; }
  TFindDialog* replaceDialog() const { return ReplaceDialog; }

 public slots:
  void ObjVarsBtnClick();
  void AnwBtnClick();
  void SearchBtnClick();
  void ReplaceBtnClick();
  void FindDialogFind();
  void ReplaceDialogFind();
  void ReplaceDialogReplace();
  void ReplaceDialogReplaceAll();
  void ShowPosition();

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void insertFromList(QListWidget* list, bool empty);
  void find(TFindDialog* dialog);
  void replaceStep(bool all);
  void placeLists();
  void popup(const QPoint& at);

  model::Project& project_;
  std::string AktProgPar;
  QPlainTextEdit* AnwMBox;
  QListWidget* ProgLB;
  QListWidget* ProgAnwLB;
  QLabel* CursorPosPn;
  QMenu* PopupMenu1;
  TFindDialog* FindDialog;
  TFindDialog* ReplaceDialog;
};

}  // namespace logic

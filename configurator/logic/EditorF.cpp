/*
 * Edits program text in one memo: SetLines and SetCaret fill it, Lines and Caret read it back,
 * also after a cancel, so the caller has to look at the dialog's result. Two lists lie over the
 * memo, and a clicked entry is inserted at the caret. Search and replace work on the bytes that b
 * makes of the whole text and use the positions found there as cursor positions, which requires
 * one byte for each character. Keys typed in the memo pass through eventFilter first.
 */
#include "configurator/logic/EditorF.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/FindReplaceF.h"
#include "configurator/logic/core/EditorLists.h"
#include "configurator/logic/core/TextSearch.h"
#include "platform/qt/Controls.h"

namespace logic {

using namespace platform::qt;

namespace {

QListWidget* insertList(const char* name) {
  auto* l = named(new QListWidget, name);
  l->setSortingEnabled(true);
  l->hide();
  return l;
}

}  // namespace

TEditorF::TEditorF(model::Project& project, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      project_(project) {
  setObjectName("EditorF");
  setWindowTitle("Editor");
  setMinimumSize(570, 350);
  QFont arial("Arial");
  arial.setPointSize(8);
  setFont(arial);

  AnwMBox = named(new QPlainTextEdit, "AnwMBox");
  setUpProgramMemo(AnwMBox, this, project_.Einst);
  ProgLB = insertList("ProgLB");
  ProgAnwLB = insertList("ProgAnwLB");
  // As children of the memo the lists cover the text and need no room in the layout; placeLists
  // sets their place.
  ProgLB->setParent(AnwMBox);
  ProgAnwLB->setParent(AnwMBox);
  ProgLB->hide();
  ProgAnwLB->hide();

  QPushButton* search = button("SearchBtn", "&Suchen");
  QPushButton* replace = button("ReplaceBtn", "Suchen/&Ersetzen");
  QPushButton* objVars = button("ObjVarsBtn", "O&bjekte/Variablen");
  QPushButton* anw = button("AnwBtn", "An&weisung");
  CursorPosPn = label("CursorPosPn", "1 / 1");
  CursorPosPn->setFrameShape(QFrame::Panel);
  CursorPosPn->setFrameShadow(QFrame::Sunken);
  CursorPosPn->setAlignment(Qt::AlignCenter);
  QPushButton* cancel = button("CancelBtn", "&Abbrechen");
  QPushButton* ok = button("OKBtn", "&OK");
  auto* panel = new QWidget;
  panel->setObjectName("RightPnl");
  panel->setFixedWidth(136);
  panel->setLayout(column({search, replace, objVars, anw, CursorPosPn, nullptr, cancel, ok}));
  setLayout(row({AnwMBox, panel}));

  PopupMenu1 = named(new QMenu(this), "PopupMenu1");
  struct Entry {
    const char* name;
    const char* text;
    std::function<void()> run;
  };
  const Entry entries[] = {
      {"MenUndo", "&Rückgängig", [this] { AnwMBox->undo(); }},
      {"MenCut", "&Ausschneiden", [this] { AnwMBox->cut(); }},
      {"MenCopy", "&Kopieren", [this] { AnwMBox->copy(); }},
      {"MenInsert", "&Einfügen", [this] { AnwMBox->paste(); }},
      {"MenDel", "&Löschen", [this] { AnwMBox->textCursor().removeSelectedText(); }},
      {"MenSearch", "&Suchen", [this] { SearchBtnClick(); }},
      {"MenReplace", "Suchen und &Ersetzen", [this] { ReplaceBtnClick(); }},
  };
  for (const Entry& en : entries) {
    QAction* a = PopupMenu1->addAction(QString::fromUtf8(en.text));
    a->setObjectName(en.name);
    // connect keeps its own copy of the function, so the local array may end with the constructor.
    connect(a, &QAction::triggered, this, en.run);
  }
  PopupMenu1->findChild<QAction*>("MenSearch")->setShortcut(QKeySequence("Ctrl+F"));
  PopupMenu1->findChild<QAction*>("MenReplace")->setShortcut(QKeySequence("Ctrl+R"));

  FindDialog = new TFindDialog(false, this);
  ReplaceDialog = new TFindDialog(true, this);
  connect(FindDialog, &TFindDialog::find, this, &TEditorF::FindDialogFind);
  connect(ReplaceDialog, &TFindDialog::find, this, &TEditorF::ReplaceDialogFind);
  connect(ReplaceDialog, &TFindDialog::replace, this, &TEditorF::ReplaceDialogReplace);
  connect(ReplaceDialog, &TFindDialog::replaceAll, this, &TEditorF::ReplaceDialogReplaceAll);

  connect(search, &QPushButton::clicked, this, &TEditorF::SearchBtnClick);
  connect(replace, &QPushButton::clicked, this, &TEditorF::ReplaceBtnClick);
  connect(objVars, &QPushButton::clicked, this, &TEditorF::ObjVarsBtnClick);
  connect(anw, &QPushButton::clicked, this, &TEditorF::AnwBtnClick);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(ProgLB, &QListWidget::itemClicked, this, [this] { insertFromList(ProgLB, true); });
  connect(ProgAnwLB, &QListWidget::itemClicked, this, [this] { insertFromList(ProgAnwLB, false); });
  connect(AnwMBox, &QPlainTextEdit::cursorPositionChanged, this, &TEditorF::ShowPosition);
  connect(AnwMBox, &QWidget::customContextMenuRequested, this, &TEditorF::popup);

  const model::TEinstData& e = project_.Einst;
  // A height of 0 means that no window position is stored, and the default place is kept. The four
  // values are those that done saves from geometry(), which leaves out the window frame in both
  // directions.
  if (e.EditWinHeight > 0) setGeometry(e.EditWinLeft, e.EditWinTop, e.EditWinWidth, e.EditWinHeight);
}

TEditorF::~TEditorF() = default;

// This list is filled from outside and keeps its entries after an insertion, unlike the object
// list, which ObjVarsBtnClick builds anew.
void TEditorF::SetStatementWords(const std::vector<std::string>& words) {
  ProgAnwLB->clear();
  for (const std::string& w : words) addGermanItem(ProgAnwLB, q(w));
}

void TEditorF::SetLines(const std::vector<std::string>& lines) {
  QStringList all;
  for (const std::string& l : lines) all << q(l);
  // setPlainText also resets the undo history, so undo cannot go back behind the lines set here.
  AnwMBox->setPlainText(all.join('\n'));
}

std::vector<std::string> TEditorF::Lines() const {
  std::vector<std::string> out;
  for (const QString& l : AnwMBox->toPlainText().split('\n')) out.push_back(b(l));
  // Splitting an empty text gives one empty string, so an empty memo would count as one line; it
  // is returned as no lines. A text ending in a line break keeps its empty last line: "a" and a
  // break give "a" and "".
  if (out.size() == 1 && out[0].empty()) out.clear();
  return out;
}

void TEditorF::SetCaret(int position) {
  QTextCursor c = AnwMBox->textCursor();
  // A position before the text becomes 0, one behind it becomes its end; setPosition would reject
  // them.
  c.setPosition(std::clamp(position, 0, static_cast<int>(AnwMBox->toPlainText().size())));
  AnwMBox->setTextCursor(c);
  // If the caret already stood there, cursorPositionChanged is not sent, so the display is updated
  // directly.
  ShowPosition();
}

int TEditorF::Caret() const {
  return AnwMBox->textCursor().position();
}

void TEditorF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  AnwMBox->setFocus();
  placeLists();
}

// Runs for OK and cancel alike, so the window's place is remembered even when the text is
// discarded.
void TEditorF::done(int result) {
  model::TEinstData& e = project_.Einst;
  const QRect g = geometry();
  e.EditWinLeft = g.left();
  e.EditWinTop = g.top();
  e.EditWinHeight = g.height();
  e.EditWinWidth = g.width();
  FindDialog->hide();
  ReplaceDialog->hide();
  QDialog::done(result);
}

void TEditorF::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placeLists();
}

// Splits the visible text area between the lists, in the memo's coordinates, which are those of
// its children. The right list takes the remainder: a width of 401 gives 200 and 201.
void TEditorF::placeLists() {
  const QRect r = AnwMBox->viewport()->geometry();
  const int half = r.width() / 2;
  ProgLB->setGeometry(r.left(), r.top(), half, r.height());
  ProgAnwLB->setGeometry(r.left() + half, r.top(), r.width() - half, r.height());
}

void TEditorF::ObjVarsBtnClick() {
  ProgLB->clear();
  // Rebuilt at each opening, so the list shows the project's present objects and variables.
  for (const std::string& entry : ObjectVariableEntries(project_)) addGermanItem(ProgLB, q(entry));
  placeLists();
  ProgLB->show();
  ProgLB->raise();
  ProgAnwLB->hide();
  // With the focus back in the memo, typing goes on at the caret and Escape reaches eventFilter,
  // which hides the list.
  AnwMBox->setFocus();
}

void TEditorF::AnwBtnClick() {
  placeLists();
  ProgAnwLB->show();
  ProgAnwLB->raise();
  ProgLB->hide();
  AnwMBox->setFocus();
}

// Inserts the chosen entry at the caret, replacing a selection if there is one, and keeps it in
// AktProgPar. empty tells whether the list is cleared afterwards. The text must be read before
// that, because clear deletes the item.
void TEditorF::insertFromList(QListWidget* list, bool empty) {
  QListWidgetItem* item = list->currentItem();
  if (!item) return;
  AktProgPar = b(item->text());
  AnwMBox->textCursor().insertText(item->text());
  if (empty) list->clear();
  list->hide();
  AnwMBox->setFocus();
}

void TEditorF::popup(const QPoint& at) {
  // The states are worked out just before the menu opens: cutting, copying and deleting need a
  // selection, undo needs a recorded change.
  const bool selected = AnwMBox->textCursor().hasSelection();
  for (const char* name : {"MenCut", "MenCopy", "MenDel"})
    PopupMenu1->findChild<QAction*>(name)->setEnabled(selected);
  PopupMenu1->findChild<QAction*>("MenUndo")->setEnabled(AnwMBox->document()->isUndoAvailable());
  PopupMenu1->popup(AnwMBox->mapToGlobal(at));
}

void TEditorF::SearchBtnClick() {
  QTextCursor c = AnwMBox->textCursor();
  // Moving the caret also drops the selection, which makes find begin at the start of the text.
  c.setPosition(0);
  AnwMBox->setTextCursor(c);
  FindDialog->show();
}

void TEditorF::ReplaceBtnClick() {
  QTextCursor c = AnwMBox->textCursor();
  c.setPosition(0);
  AnwMBox->setTextCursor(c);
  ReplaceDialog->show();
}

// Selects the next match, or hides the dialog when there is none; it does not go round to the
// beginning.
void TEditorF::find(TFindDialog* dialog) {
  const QTextCursor c = AnwMBox->textCursor();
  // The last match is still selected, so the search goes on behind it: after a match at 10 with 4
  // characters it starts at 14. Without a selection it starts at 0, wherever the caret is.
  const std::size_t start = c.hasSelection() ? static_cast<std::size_t>(c.selectionEnd()) : 0;
  auto match = FindText(b(AnwMBox->toPlainText()), b(dialog->findText()), start, dialog->options());
  if (!match) {
    dialog->hide();
    return;
  }
  AnwMBox->setFocus();
  QTextCursor sel = AnwMBox->textCursor();
  sel.setPosition(static_cast<int>(match->pos));
  // The first setPosition sets the anchor at the start of the match; KeepAnchor leaves it there
  // and stretches the selection to the end.
  sel.setPosition(static_cast<int>(match->pos + match->length), QTextCursor::KeepAnchor);
  AnwMBox->setTextCursor(sel);
  AnwMBox->ensureCursorVisible();
}

void TEditorF::FindDialogFind() {
  find(FindDialog);
}
void TEditorF::ReplaceDialogFind() {
  find(ReplaceDialog);
}
void TEditorF::ReplaceDialogReplace() {
  replaceStep(false);
}
void TEditorF::ReplaceDialogReplaceAll() {
  replaceStep(true);
}

// Replaces one match, or with all set goes on until ReplaceOnce finds no more. ReplaceOnce works
// on a copy of text and selection, and each step is repeated on the memo, so both must stay equal
// for the positions to fit.
void TEditorF::replaceStep(bool all) {
  const std::string what = b(ReplaceDialog->findText());
  const std::string with = b(ReplaceDialog->replaceText());
  const SearchOptions options = ReplaceDialog->options();
  QTextCursor c = AnwMBox->textCursor();
  EditText edit{b(AnwMBox->toPlainText()), static_cast<std::size_t>(c.selectionStart()),
                static_cast<std::size_t>(c.selectionEnd() - c.selectionStart())};
  std::size_t next = 0;
  // The block joins the changes, so one undo takes back a whole "replace all". It must be closed
  // on every way out of the loop, which is why the loop is left by break.
  c.beginEditBlock();
  while (true) {
    if (!ReplaceOnce(edit, what, with, options, next)) break;
    // The same step on the memo, so that undo takes it back.
    c.setPosition(static_cast<int>(edit.selStart));
    // The memo still holds the old text here, so the stretch to replace has the length of what and
    // not of with. For what with 3 characters and selStart 5 these are the characters 5 to 7.
    c.setPosition(static_cast<int>(edit.selStart + what.size()), QTextCursor::KeepAnchor);
    c.insertText(q(with));
    c.setPosition(static_cast<int>(edit.selStart));
    c.setPosition(static_cast<int>(edit.selStart + edit.selLength), QTextCursor::KeepAnchor);
    if (!all) break;
  }
  c.endEditBlock();
  AnwMBox->setTextCursor(c);
  AnwMBox->ensureCursorVisible();
}

void TEditorF::ShowPosition() {
  const QTextCursor c = AnwMBox->textCursor();
  // Blocks and positions count from 0, the display from 1: the start of the text reads "1 / 1".
  CursorPosPn->setText(QString::number(c.blockNumber() + 1) + " / " +
                       QString::number(c.positionInBlock() + 1));
}

// Sees the memo's key presses before the memo does; returning true uses the key up, the rest goes
// on as usual.
bool TEditorF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == AnwMBox && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // Escape hides the lists and is used up here even when none is open; passed on, it would reach
    // the dialog and cancel it.
    if (key->key() == Qt::Key_Escape) {
      ProgLB->hide();
      ProgAnwLB->hide();
      return true;
    }
    if (ctrl && key->key() == Qt::Key_F) {
      SearchBtnClick();
      return true;
    }
    if (ctrl && key->key() == Qt::Key_R) {
      ReplaceBtnClick();
      return true;
    }
    if (ctrl && key->key() == Qt::Key_A) {
      AnwMBox->selectAll();
      return true;
    }
    if (key->key() == Qt::Key_F3) {
      // F3 repeats the search with the find dialog's last text and options, also while that dialog
      // is hidden. Without a text it does nothing.
      if (!FindDialog->findText().trimmed().isEmpty()) FindDialogFind();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace logic

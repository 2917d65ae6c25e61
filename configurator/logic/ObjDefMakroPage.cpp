// The page "Makro" of the object editor: the own program with its
// generated lines, insert lists, editors and error panel, and the variable
// grid with its two choosers.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QStringListModel>
#include <QTableWidget>
#include <QTextBlock>
#include <algorithm>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/EditMakroF.h"
#include "configurator/logic/EditorF.h"
#include "configurator/logic/ExecSettings.h"
#include "configurator/logic/ObjDefF.h"
#include "configurator/logic/core/EditorLists.h"
#include "configurator/logic/core/MakroWords.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/shell/controls/ExtMemo.h"
#include "platform/qt/Beeper.h"
#include "platform/qt/Controls.h"
#include "platform/qt/GridEditors.h"

namespace logic {

using namespace platform::qt;

namespace {

// Builds the program page on first demand and moves the object's program and variables between the
// working copy and the page's controls. LoadAnwList splits the stored statements into generated
// lines, kept in MrkAuto, and the lines of the memo; StoreAnwList joins both again, so the two
// must stay in step. The variable grid is edited through two choosers laid over its cells, and
// AktVGRow and AktVGCol name the cell they write to. Key, double-click and focus events reach the
// page through programEventFilter and focusChanged.
enum VarColumn { kName = 0, kType = 1, kStart = 2 };

// Start values of these types are typed straight into the cell; for other types placeVarChooser
// looks for a list of values to offer.
bool hasChooserlessStart(const QString& type) {
  return type == "Zahl" || type == "Uhr" || type == "Datum" || type == "Zeichen";
}

}  // namespace

QWidget* TObjDefF::buildMakroPage() {
  auto* page = named(new QWidget, "MakroContent");
  AnwMBox = named(new shell::TExtMemo, "AnwMBox");
  setUpProgramMemo(AnwMBox, this, project_.Einst);
  // Mouse events of a scroll area arrive at its viewport, so the double click that opens the
  // editor is only seen with a filter there.
  AnwMBox->viewport()->installEventFilter(this);
  AutoAnwLB = named(new QListWidget, "AutoAnwLB");
  AutoAnwLB->setMaximumHeight(90);
  AutoAnwLB->hide();
  AutoToManBtn = button("AutoToManBtn", "&In manuelle Anweisungen umwandeln");
  AutoToManBtn->setToolTip(
      "Die automatisch erstellten Anweisungen in manuell zu bearbeitende Anweisungen Umwandeln in "
      "Programm-Anweisungen umwandeln");
  AutoToManBtn->hide();
  MakroMenBtn = button("MakroMenBtn", q("&Men\xFC-Makro bearbeiten"));
  ProgObjBtn = button("ProgObjBtn", "O&bjekte/Variablen");
  ProgAnwBtn = button("ProgAnwBtn", "An&weisung");
  EditBtn = button("EditBtn", "&Editor");
  // The objects and variables in their sorted order.
  ProgEntries = new QStringListModel(this);
  ProgLB = named(new QListView, "ProgLB");
  ProgLB->setModel(ProgEntries);
  // With uniform sizes the view measures one entry instead of each, which keeps a long list of
  // objects quick to show.
  ProgLB->setUniformItemSizes(true);
  ProgLB->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ProgLB->hide();
  ProgAnwLB = named(new QListWidget, "ProgAnwLB");
  ProgAnwLB->hide();
  CursorPosLb = label("CursorPosLb", "1/1");

  PgmErrPn = named(new QFrame, "PgmErrPn");
  PgmErrPn->setFrameShape(QFrame::StyledPanel);
  PgmErrLb = label("PgmErrLb", QString());
  PgmErrLb->setWordWrap(true);
  PgmErrLb->setStyleSheet("color: red; background: white");
  PgmErrLb->setTextInteractionFlags(Qt::TextSelectableByMouse);
  PgmErrLb->installEventFilter(this);
  PgmErrPn->installEventFilter(this);
  // The literal is split because a hex escape takes in every hex digit that follows; the "e" of
  // "en" would become part of the character code.
  CloseMsgPanelBt = button("CloseMsgPanelBt", q("&Schlie\xDF"
                                                "en"));
  auto* err = new QVBoxLayout(PgmErrPn);
  err->addWidget(PgmErrLb, 1);
  err->addWidget(CloseMsgPanelBt, 0, Qt::AlignRight);
  PgmErrPn->hide();

  VarDefPn = named(new QFrame, "VarDefPn");
  VGrid = makeEditorGrid("VGrid", {"Name", "Typ", "Startwert"}, {101, 116, 88}, 16, 5);
  VGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                         QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
  // Both choosers are children of the panel but in no layout: placeVarChooser moves them over the
  // cell being edited.
  VarTypCBox = named(new QComboBox(VarDefPn), "VarTypCBox");
  for (const std::string& t : VariableTypes(project_)) VarTypCBox->addItem(q(t));
  StartwCBox = named(new QComboBox(VarDefPn), "StartwCBox");
  VarTypCBox->installEventFilter(this);
  StartwCBox->installEventFilter(this);
  DelVarBtn = button("DelVarBtn", q("&L\xF6schen"));
  auto* vars = new QVBoxLayout(VarDefPn);
  vars->setContentsMargins(0, 0, 0, 0);
  vars->addWidget(label("VarDefLb", "Variablen:"));
  vars->addWidget(VGrid, 1);
  vars->addWidget(DelVarBtn, 0, Qt::AlignLeft);
  // The callbacks write a chooser's text into the current cell through varChooserLeft, so AktVGRow
  // must still name the row it was opened for when they run.
  gridEditors_ = new GridEditors(VGrid);
  gridEditors_->add(VarTypCBox, [this] { varChooserLeft(VarTypCBox); });
  gridEditors_->add(StartwCBox, [this] { varChooserLeft(StartwCBox); });
  gridEditors_->appendRow = [this] {
    VGrid->setRowCount(VGrid->rowCount() + 1);
    return true;
  };

  auto* tools = new QVBoxLayout;
  for (QPushButton* bt : {MakroMenBtn, ProgObjBtn, ProgAnwBtn, EditBtn}) tools->addWidget(bt);
  tools->addWidget(ProgLB, 1);
  tools->addWidget(ProgAnwLB, 1);
  tools->addStretch(0);
  tools->addWidget(CursorPosLb);
  auto* program = new QVBoxLayout;
  auto* autoRow = new QHBoxLayout;
  autoRow->addWidget(AutoAnwLB, 1);
  autoRow->addWidget(AutoToManBtn, 0, Qt::AlignTop);
  program->addLayout(autoRow);
  program->addWidget(AnwMBox, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(program, 1);
  top->addLayout(tools);
  auto* all = new QVBoxLayout(page);
  all->addLayout(top, 3);
  // exec_ must be set before the page is built, since its panel is placed between the program and
  // the lower panels.
  all->addWidget(exec_->panel());
  all->addWidget(PgmErrPn, 2);
  all->addWidget(VarDefPn, 2);

  PopupMenu1 = named(new QMenu(this), "PopupMenu1");
  // Split for the same reason as the close button's text: "c" is a hex digit too.
  QAction* undo =
      PopupMenu1->addAction(q("&R\xFC"
                              "ckg\xE4ngig"));
  PopupMenu1->addSeparator();
  QAction* cut = PopupMenu1->addAction("&Ausschneiden");
  QAction* copyA = PopupMenu1->addAction("&Kopieren");
  QAction* paste = PopupMenu1->addAction(q("&Einf\xFCgen"));
  QAction* del = PopupMenu1->addAction(q("&L\xF6schen"));
  undo->setObjectName("MenUndo");
  cut->setObjectName("MenCut");
  copyA->setObjectName("MenCopy");
  paste->setObjectName("Insert");
  del->setObjectName("MenDel");
  connect(undo, &QAction::triggered, AnwMBox, &QPlainTextEdit::undo);
  connect(cut, &QAction::triggered, AnwMBox, &QPlainTextEdit::cut);
  connect(copyA, &QAction::triggered, AnwMBox, &QPlainTextEdit::copy);
  connect(paste, &QAction::triggered, AnwMBox, &QPlainTextEdit::paste);
  // textCursor() returns a copy, but removing text through it changes the document itself, and the
  // step can be undone.
  connect(del, &QAction::triggered, this, [this] { AnwMBox->textCursor().removeSelectedText(); });
  connect(AnwMBox, &QWidget::customContextMenuRequested, this, &TObjDefF::memoPopup);

  connect(MakroMenBtn, &QPushButton::clicked, this, &TObjDefF::MakroMenBtnClick);
  connect(AutoToManBtn, &QPushButton::clicked, this, &TObjDefF::AutoToManBtnClick);
  connect(ProgObjBtn, &QPushButton::clicked, this, &TObjDefF::ProgObjBtnClick);
  connect(ProgAnwBtn, &QPushButton::clicked, this, &TObjDefF::ProgAnwBtnClick);
  connect(EditBtn, &QPushButton::clicked, this, &TObjDefF::EditBtnClick);
  connect(ProgLB, &QListView::clicked, this, &TObjDefF::ProgLBClick);
  connect(ProgAnwLB, &QListWidget::itemClicked, this, &TObjDefF::ProgAnwLBClick);
  connect(CloseMsgPanelBt, &QPushButton::clicked, this, &TObjDefF::CloseMsgPanelBtClick);
  connect(DelVarBtn, &QPushButton::clicked, this, &TObjDefF::DelVarBtnClick);
  connect(AnwMBox, &QPlainTextEdit::cursorPositionChanged, this, &TObjDefF::showCursorPos);
  // The signal reports -1 for row and column when the grid has no current cell, for instance once
  // its rows are gone.
  connect(VGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column, int, int) {
    if (row >= 0 && column >= 0) VGridSelectCell(row, column);
  });
  // activated comes only from a choice by the user, not from setCurrentIndex, so placing the box
  // over a cell does not clear that row's start value.
  connect(VarTypCBox, &QComboBox::activated, this, [this] { varTypChanged(); });
  // This signal covers the whole program; focusChanged itself sorts out the moves that concern the
  // grid. It is connected here because the handler uses the grid and both choosers.
  connect(qApp, &QApplication::focusChanged, this, &TObjDefF::focusChanged);
  return page;
}

void TObjDefF::ensureMakroPage() {
  if (makroBuilt_) return;
  // Set before the building starts, so a call arriving meanwhile returns instead of making a
  // second set of controls.
  makroBuilt_ = true;
  QWidget* content = buildMakroPage();
  MakroPg->layout()->addWidget(content);
  content->show();
  // The window's buttons stay after the page in the tab order.
  setTabOrder(DelVarBtn, OKBtn);
  setTabOrder(OKBtn, CancelBtn);
  setTabOrder(CancelBtn, HelpBtn);
  // Without a working copy only the controls are made; loading reads the copy and would fail on a
  // null pointer.
  if (copy_) loadMakroPage();
}

// The program page's share of the opening.
void TObjDefF::loadMakroPage() {
  LoadAnwList();
  loadVarGrid();
  if (!start_.message.empty()) {
    PgmErrLb->setText(q(start_.message));
    ShowErrorPanel();
  } else {
    CloseMsgPanelBtClick();
  }
  // The memo takes the focus only when its page is in front, so that opening on another page
  // leaves the focus there.
  if (programPageActive()) {
    AnwMBox->setFocus();
    AnwMBox->moveCursor(QTextCursor::Start);
  }
  // The selections follow the jump to the start, which would cancel them. When both are asked for,
  // the character position is applied last and wins.
  if (start_.selectLine) selectMemoLine(start_.line);
  if (start_.selectAtChar) selectMemoAt(start_.charPos);
  showCursorPos();
}

void TObjDefF::memoPopup(const QPoint& at) {
  const bool selection = AnwMBox->textCursor().hasSelection();
  // The states are refreshed just before the menu opens: undo follows the document's history,
  // while cut, copy and delete need a selection. Paste is left as it is.
  for (QAction* a : PopupMenu1->actions()) {
    if (a->objectName() == "MenUndo") a->setEnabled(AnwMBox->document()->isUndoAvailable());
    if (a->objectName() == "MenCut" || a->objectName() == "MenCopy" || a->objectName() == "MenDel")
      a->setEnabled(selection);
  }
  PopupMenu1->popup(AnwMBox->mapToGlobal(at));
}

void TObjDefF::LoadAnwList() {
  // Back to the plain state first, since an earlier load may have left the list visible or the
  // menu button disabled.
  AutoToManBtn->hide();
  AutoAnwLB->hide();
  MakroMenBtn->setEnabled(true);
  AutoAnwLB->clear();
  const ProgramLines lines = SplitAnwList(copy_->work().AnwList);
  // The generated lines are kept here unchanged for saving; the list box only receives the
  // separate texts meant for display.
  MrkAuto = lines.generated;
  QStringList memo;
  for (const std::string& l : lines.memo) memo << q(l);
  // Replacing the text also clears the undo history and puts the cursor at the start, so callers
  // that want another position set it afterwards.
  AnwMBox->setPlainText(memo.join('\n'));
  for (const std::string& l : lines.shown) AutoAnwLB->addItem(q(l));
  // A program with such a section cannot be opened in the statement editor until AutoToManBtnClick
  // enables the button again or another load finds none.
  if (lines.sectionSeen) MakroMenBtn->setEnabled(false);
  if (AutoAnwLB->count() > 0) {
    AutoAnwLB->show();
    AutoToManBtn->show();
  }
  ProgAnwLB->clear();
  for (const std::string& w : MakroWords()) ProgAnwLB->addItem(q(w));
}

void TObjDefF::StoreAnwList() {
  std::vector<std::string> memo;
  const QStringList lines = AnwMBox->toPlainText().split('\n');
  // Splitting an empty text yields one empty string, so without this test an empty program would
  // be stored as one blank line. "a\nb" gives two entries, "" gives none.
  if (!AnwMBox->toPlainText().isEmpty())
    for (const QString& l : lines) memo.push_back(b(l));
  copy_->work().AnwList = JoinAnwList(MrkAuto, memo);
}

void TObjDefF::MakroMenBtnClick() {
  // The editor works directly on the working copy, so the memo's current text has to be in it
  // first.
  StoreAnwList();
  if (!SharedStatementEditor && !statementEditor_)
    statementEditor_ = std::make_unique<TEditMakroF>(project_, port_, this);
  TEditMakroF& ed = SharedStatementEditor ? *SharedStatementEditor : *statementEditor_;
  // The flags are kept and passed along because setParent without them would turn the dialog into
  // an embedded child widget.
  const Qt::WindowFlags flags = ed.windowFlags();
  if (SharedStatementEditor) ed.setParent(this, flags);
  ed.AktObjP = &copy_->work();
  ed.Init0();
  ed.Init();
  if (ExecStatementEditor)
    ExecStatementEditor(ed);
  else
    ed.exec();
  // The shared editor is released again; as a child it would be destroyed together with this
  // window.
  if (SharedStatementEditor) ed.setParent(nullptr, flags);
  // The editor may have changed more than the statements, so type, description and unit are read
  // back too, whatever result it returned.
  LoadAnwList();
  selectType(copy_->work().ObjTyp);
  ObjDescrEdt->setText(q(copy_->work().ObjDescr));
  edVUnit->setText(q(copy_->work().VUnit));
}

void TObjDefF::AutoToManBtnClick() {
  QStringList lines;
  for (int i = 0; i < AutoAnwLB->count(); ++i) lines << AutoAnwLB->item(i)->text();
  // The generated lines go in front of the memo's own: two generated and three manual lines become
  // five manual ones. The test avoids a blank last line when the memo is empty.
  if (!AnwMBox->toPlainText().isEmpty()) lines << AnwMBox->toPlainText().split('\n');
  AnwMBox->setPlainText(lines.join('\n'));
  // Without this StoreAnwList would write the converted lines twice, once as generated and once
  // from the memo.
  MrkAuto.clear();
  AutoAnwLB->clear();
  AutoAnwLB->hide();
  AutoToManBtn->hide();
  MakroMenBtn->setEnabled(true);
}

void TObjDefF::ProgObjBtnClick() {
  QStringList entries;
  // Read anew at each click, so the list shows the project's present objects and variables;
  // ProgLBClick empties it again after the choice.
  const std::vector<std::string> all = ObjectVariableEntries(project_);
  entries.reserve(static_cast<qsizetype>(all.size()));
  for (const std::string& e : all) entries << q(e);
  ProgEntries->setStringList(entries);
  ProgLB->show();
  ProgAnwLB->hide();
  // The focus goes back to the memo, where Escape closes the list through programEventFilter.
  AnwMBox->setFocus();
}

void TObjDefF::ProgAnwBtnClick() {
  ProgAnwLB->show();
  ProgLB->hide();
  AnwMBox->setFocus();
}

void TObjDefF::insertIntoMemo(const QString& text) {
  // A selection in the memo is replaced by the text.
  AnwMBox->textCursor().insertText(text);
  AnwMBox->setFocus();
}

void TObjDefF::ProgLBClick() {
  // The entry must be read before the model is emptied, which makes its index invalid.
  if (const QModelIndex i = ProgLB->currentIndex(); i.isValid()) insertIntoMemo(i.data().toString());
  ProgEntries->setStringList({});
  ProgLB->hide();
}

void TObjDefF::ProgAnwLBClick() {
  if (QListWidgetItem* item = ProgAnwLB->currentItem()) insertIntoMemo(item->text());
  ProgAnwLB->hide();
}

void TObjDefF::EditBtnClick() {
  TEditorF editor(project_, this);
  std::vector<std::string> words(MakroWords().begin(), MakroWords().end());
  editor.SetStatementWords(words);
  // The editor gets a copy of the lines; the memo changes only when it is accepted.
  std::vector<std::string> lines;
  if (!AnwMBox->toPlainText().isEmpty())
    for (const QString& l : AnwMBox->toPlainText().split('\n')) lines.push_back(b(l));
  editor.SetLines(lines);
  editor.setWindowTitle(editor.windowTitle() + " [" + q(copy_->work().ObjNam) + "]");
  editor.SetCaret(AnwMBox->textCursor().position());
  editor.ShowPosition();
  const int result = ExecEditor ? ExecEditor(editor) : editor.exec();
  if (result == QDialog::Accepted) {
    QStringList back;
    for (const std::string& l : editor.Lines()) back << q(l);
    AnwMBox->setPlainText(back.join('\n'));
    QTextCursor c = AnwMBox->textCursor();
    // A position past the end would be refused, leaving the cursor at the start. With a caret of
    // 120 and a text of 100 characters, it goes to 100.
    c.setPosition(std::min(editor.Caret(), static_cast<int>(AnwMBox->toPlainText().size())));
    AnwMBox->setTextCursor(c);
  }
  AnwMBox->setFocus();
  AnwMBox->ensureCursorVisible();
  showCursorPos();
}

void TObjDefF::showCursorPos() {
  const QTextCursor c = AnwMBox->textCursor();
  // Block and position count from 0, the display from 1: the start of the third line reads "3/1".
  // A wrapped line counts once.
  CursorPosLb->setText(QString("%1/%2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
}

void TObjDefF::selectMemoLine(int line) {
  const int start = AnwMBox->GetIndex(line);
  if (start < 0) return;
  QTextCursor c = AnwMBox->textCursor();
  // The first call sets the anchor at the line's start; the second keeps it and extends the
  // selection to the line's end.
  c.setPosition(start);
  c.setPosition(start + AnwMBox->GetLength(start), QTextCursor::KeepAnchor);
  AnwMBox->setTextCursor(c);
  // This scroll bar counts in lines, not pixels, so the line's number brings it towards the top of
  // the view.
  AnwMBox->verticalScrollBar()->setValue(line);
}

void TObjDefF::selectMemoAt(int charPos) {
  const int size = static_cast<int>(AnwMBox->toPlainText().size());
  // A position outside the text goes to its nearest end: 500 in a text of 120 characters becomes
  // 120, and -1 becomes 0.
  const int at = std::clamp(charPos, 0, size);
  const int line = AnwMBox->GetLine(at);
  selectMemoLine(std::max(line, 0));
}

void TObjDefF::ShowErrorPanel() {
  // The error panel and the variables take turns in the lower part of the page;
  // CloseMsgPanelBtClick swaps them back.
  VarDefPn->hide();
  PgmErrPn->show();
}

void TObjDefF::CloseMsgPanelBtClick() {
  PgmErrPn->hide();
  VarDefPn->show();
}

// The variable grid.

void TObjDefF::loadVarGrid() {
  gridEditors_->hideAll();
  VGrid->clearContents();
  const std::vector<VarRow> rows = VarRowsOf(copy_->work().VarList);
  // One row more than there are variables, for a new entry: three variables give four rows.
  VGrid->setRowCount(static_cast<int>(rows.size()) + 1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int r = static_cast<int>(i);
    setCellText(VGrid, r, kName, q(rows[i].name));
    setCellText(VGrid, r, kType, q(rows[i].type));
    setCellText(VGrid, r, kStart, q(rows[i].start));
  }
  // With signals blocked VGridSelectCell does not run and opens no chooser, so the current cell is
  // recorded by hand below.
  const QSignalBlocker block(VGrid);
  VGrid->setCurrentCell(0, 0);
  AktVGRow = 0;
  AktVGCol = 0;
}

std::vector<VarRow> TObjDefF::varRows() const {
  std::vector<VarRow> rows;
  for (const std::vector<QString>& r : keyedRows(VGrid, kName))
    rows.push_back({b(r[kName]), b(r[kType]), b(r[kStart])});
  return rows;
}

void TObjDefF::placeVarChooser(int column, int row) {
  const QString type = cellText(VGrid, row, kType);
  if (column == kType) {
    syncing_ = true;
    const int i = VarTypCBox->findText(type);
    // An empty or unknown type shows the first entry of the box.
    VarTypCBox->setCurrentIndex(i < 0 ? 0 : i);
    syncing_ = false;
    // The row is passed counted from 1, so grid row 0 goes in as 1.
    placeOverCell(VarTypCBox, VGrid, column, row + 1);
    VarTypCBox->show();
    gridEditors_->opened(VarTypCBox);
  } else if (column == kStart && !hasChooserlessStart(type)) {
    StartwCBox->clear();
    // A type missing from the project's list has no values to offer; the cell then stays without a
    // chooser.
    if (project_.TypDefList.indexOf(b(type)) >= 0) {
      for (const std::string& s : StartValuesOf(project_, b(type))) StartwCBox->addItem(q(s));
      const int i = StartwCBox->findText(cellText(VGrid, row, kStart));
      StartwCBox->setCurrentIndex(i < 0 ? 0 : i);
      placeOverCell(StartwCBox, VGrid, column, row + 1);
      StartwCBox->show();
      gridEditors_->opened(StartwCBox);
    }
  }
}

void TObjDefF::VGridSelectCell(int row, int column) {
  DelVarBtn->setEnabled(VGrid->rowCount() >= 2);
  // The commit must come before AktVGRow and AktVGCol change: varChooserLeft writes to AktVGRow,
  // and the old cell's text would otherwise land in the newly chosen row.
  gridEditors_->commit();
  gridEditors_->hideAll();
  if (column == kType) setCellText(VGrid, row, kName, cellText(VGrid, row, kName));
  AktVGCol = column;
  AktVGRow = row;
  placeVarChooser(column, row);
  // Adding or removing rows can move the current cell, which would call this method again from
  // within itself.
  const QSignalBlocker block(VGrid);
  keepOneEmptyRow(VGrid, kName);
}

void TObjDefF::varTypChanged() {
  if (syncing_) return;
  setCellText(VGrid, AktVGRow, kType, VarTypCBox->currentText());
  // The old start value belonged to the former type and need not exist in the new one.
  setCellText(VGrid, AktVGRow, kStart, QString());
}

void TObjDefF::varChooserLeft(QComboBox* box) {
  // The recorded row may be gone by the time a chooser is left, for example after the grid was
  // made shorter.
  if (AktVGRow < 0 || AktVGRow >= VGrid->rowCount()) return;
  setCellText(VGrid, AktVGRow, box == VarTypCBox ? kType : kStart, box->currentText());
}

void TObjDefF::VGridExit() {
  const std::optional<std::size_t> missing = RowWithoutType(varRows());
  if (!missing) return;
  // The message and the return to the grid both move the focus; the mark keeps focusChanged from
  // starting the same check again.
  inGridExit_ = true;
  port_.error(kVarTypeMissing);
  VGrid->setFocus();
  VGrid->setCurrentCell(static_cast<int>(*missing), kType);
  inGridExit_ = false;
}

void TObjDefF::focusChanged(QWidget* old, QWidget* now) {
  // A null widget means that the focus came from or went to outside the program. That, or a move
  // to another window, does not count as leaving the grid.
  if (inGridExit_ || !old || !now || now->window() != this) return;
  auto inGrid = [this](QWidget* w) {
    return w == VGrid || VGrid->isAncestorOf(w) || w == VarTypCBox || w == StartwCBox ||
           VarTypCBox->isAncestorOf(w) || StartwCBox->isAncestorOf(w);
  };
  // Moving between the cells and their choosers stays inside the grid. Leaving directly from the
  // type box does not start the check.
  if (inGrid(old) && !inGrid(now) && old != VarTypCBox) VGridExit();
}

void TObjDefF::DelVarBtnClick() {
  // A chooser must not stay open over a row that is about to disappear.
  gridEditors_->hideAll();
  // The last remaining row is kept, so there is still one to type into.
  if (VGrid->rowCount() > 1) {
    const int row = std::max(VGrid->currentRow(), 0);
    const QSignalBlocker block(VGrid);
    VGrid->removeRow(row);
  }
}

void TObjDefF::varKey(bool forward) {
  int row = std::max(VGrid->currentRow(), 0), column = std::max(VGrid->currentColumn(), 0);
  // Committed first, so that the tests for empty cells below see the text of an open chooser.
  gridEditors_->commit();
  if (forward) {
    // An empty name or type holds the cursor where it is; an empty start value is allowed.
    if ((column == kName && cellText(VGrid, row, kName).isEmpty()) ||
        (column == kType && cellText(VGrid, row, kType).isEmpty())) {
      beep(Beep::Default);
      return;
    }
    // Forward from the start value goes to the next row's name, adding the row if needed: from row
    // 2 to row 3. Backward from a name goes to the name above, and in row 0 it stays.
    if (column == kStart) {
      column = kName;
      ++row;
      if (row >= VGrid->rowCount()) VGrid->setRowCount(row + 1);
    } else {
      ++column;
    }
  } else if (column > kName) {
    --column;
  } else if (row > 0) {
    --row;
  }
  VGrid->setFocus();
  // Changing the current cell runs VGridSelectCell, which may show a chooser; only after that can
  // the lines below tell which box should take the focus.
  VGrid->setCurrentCell(row, column);
  if (!VarTypCBox->isHidden()) VarTypCBox->setFocus();
  if (!StartwCBox->isHidden()) StartwCBox->setFocus();
}

bool TObjDefF::programEventFilter(QObject* watched, QEvent* event) {
  // Events can arrive before the page is made or while it is being built, when these controls are
  // still null.
  if (!AnwMBox || !VGrid) return false;
  if ((watched == AnwMBox || watched == AnwMBox->viewport()) &&
      event->type() == QEvent::MouseButtonDblClick) {
    EditBtnClick();
    return true;
  }
  if (watched == AnwMBox && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
    ProgLB->hide();
    ProgAnwLB->hide();
    // Consumed even when no list is open, because an Escape passed on to the dialog would close
    // it.
    return true;
  }
  if ((watched == PgmErrPn || watched == PgmErrLb) && event->type() == QEvent::MouseButtonDblClick) {
    ShowErrorPanel();
    return true;
  }
  if ((watched == VarTypCBox || watched == StartwCBox) && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
    auto* box = static_cast<QComboBox*>(watched);
    // Space confirms the choice and moves on, from the type to the start value and from there to
    // the next row's name. The key is consumed, since it would otherwise open the box's drop-down
    // list.
    gridEditors_->commit();
    gridEditors_->hideAll();
    VGrid->setFocus();
    if (box == VarTypCBox) {
      VGrid->setCurrentCell(AktVGRow, kStart);
      if (!StartwCBox->isHidden()) StartwCBox->setFocus();
    } else {
      const int row = AktVGRow + 1;
      // From the last of five rows, index 4, the target is row 5, so the grid grows to six rows
      // first.
      if (row >= VGrid->rowCount()) VGrid->setRowCount(row + 1);
      VGrid->setCurrentCell(row, kName);
    }
    return true;
  }
  return false;
}

}  // namespace logic

/*
 * The edited state lives in ShowGrid's cells and column widths, the spin boxes and the font and
 * colour fields. Init loads them from the record, and OKBtClick hands them to WriteRecord.
 * Structural edits take one path: Grid() copies the table into a ListGrid, the ListGrid changes
 * it, and setGrid puts the result back. The preview grid is refreshed by UpdateParentGrid, which
 * does nothing while loading_ is set, so code that fills controls raises that flag and refreshes
 * once afterwards. Cells below the headline are edited through two combo boxes laid over the
 * current cell. Init has to run before the dialog is used, since the handlers rely on its record.
 */
#include "visual/designer/ListViewDefF.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "format/StoredStyles.h"
#include "platform/qt/BgrColor.h"
#include "platform/qt/Controls.h"
#include "platform/qt/QtText.h"
#include "visual/designer/DialogParts.h"
#include "visual/designer/ExtColorDialogF.h"

namespace designer {

using namespace platform::qt;

namespace {

QToolButton* tool(const char* name, const QString& text, const QString& hint) {
  auto* b = named(new QToolButton, name);
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

// Colours go through the palette, Base for the cell background and Text for the writing. Both the
// editing grid and the preview are painted here, so the two look alike.
void paintGrid(QTableWidget* t, const QFont& font, model::Colour text, model::Colour bg) {
  t->setFont(font);
  QPalette pal = t->palette();
  pal.setColor(QPalette::Base, fromBgr(bg));
  pal.setColor(QPalette::Text, fromBgr(text));
  t->setPalette(pal);
}

}  // namespace

TListViewDefF::TListViewDefF(model::Project* project, QWidget* owner) : QDialog(owner), project_(project) {
  setObjectName("ListViewDefF");
  setWindowTitle("Listansicht");
  setMinimumSize(680, 340);
  resize(852, 304);

  GridLeftSE = SpinEdit("GridLeftSE", 1, 999, 1);
  GridTopSE = SpinEdit("GridTopSE", 1, 999, 1);
  GridWidthSE = SpinEdit("GridWidthSE", 100, 4000, 530);
  GridHeightSE = SpinEdit("GridHeightSE", 50, 4000, 160);
  ColCountSE = SpinEdit("ColCountSE", 2, 16, 2);
  RowCountSE = SpinEdit("RowCountSE", 1, 512, 2);
  RowHeightSE = SpinEdit("RowHeightSE", -99999, 99999, 22);
  FontBt = tool("FontBt", "Schrift", "Schriftart der Liste");
  BGColorPn = named(new visual::TPanel(this), "BGColorPn");
  BGColorPn->Caption = "Hintergrundfarbe";
  BGColorPn->setMinimumSize(120, 24);
  BGColorPn->setCursor(Qt::PointingHandCursor);
  ShowFontPn = label("ShowFontPn", " Objektbezeichnung");
  ShowFontPn->hide();

  ShowGrid = named(new QTableWidget(3, 3), "ShowGrid");
  ShowGrid->horizontalHeader()->hide();
  ShowGrid->verticalHeader()->hide();
  ShowGrid->verticalHeader()->setDefaultSectionSize(22);
  ShowGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  ShowGrid->setFont(QFont("Arial", -1));
  // These triggers apply to the whole table, but setCell gives the editable flag to headline cells
  // alone, so typing in other rows opens no editor.
  ShowGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);

  ObjGroupCB = checkBox("ObjGroupCB", "Objektgruppe ");
  ObjGroupCB->setParent(this);
  ObjGroupCB->hide();
  ObjectListCB = named(new QComboBox(this), "ObjectListCB");
  ValueCB = named(new QComboBox(this), "ValueCB");
  // The two cell editors are children of the dialog and belong to no layout. layOver positions
  // them by hand, and they stay hidden until a cell needs one.
  for (QComboBox* c : {ObjectListCB, ValueCB}) {
    QFont f("Arial");
    f.setPixelSize(13);
    c->setFont(f);
    c->hide();
  }
  InsertBt = tool("InsertBt", "+", "Zeile einf\u00fcgen");
  DeleteRowBt = tool("DeleteRowBt", "\u2212", "Zeile l\u00f6schen");
  UpBt = tool("UpBt", "\u2191", "Zeile nach oben");
  DownBt = tool("DownBt", "\u2193", "Zeile nach unten");
  OKBt = button("OKBt", "&OK");
  OKBt->setDefault(true);
  CancelBt = button("CancelBt", "&Abbrechen");
  HelpBt = button("HelpBt", "&Hilfe");
  HelpBt->hide();

  auto* top = new QGridLayout;
  int c = 0;
  // Each call takes the next column of row 0 through the shared counter c, so the order of the
  // calls is the order on screen.
  auto put = [&](const char* name, const char* text, QWidget* w) {
    top->addLayout(labelled(label(name, QString::fromUtf8(text)), w), 0, c++);
  };
  put("GridLeftLb", "Startposition X", GridLeftSE);
  put("GridTopLb", "Startposition Y", GridTopSE);
  put("GridWidthLb", "Breite", GridWidthSE);
  put("GridHeightLb", "H\u00f6he", GridHeightSE);
  put("ColCountLb", "Anzahl Spalten", ColCountSE);
  put("RowCountLb", "Zeilen", RowCountSE);
  put("RowHeightLb", "Zeilenh\u00f6he", RowHeightSE);
  top->addWidget(FontBt, 0, c++, Qt::AlignBottom);
  top->addWidget(BGColorPn, 0, c++, Qt::AlignBottom);
  top->addWidget(ShowFontPn, 0, c++, Qt::AlignBottom);
  // After the last widget c names an empty column. Giving it the stretch keeps the fields together
  // on the left when the dialog grows.
  top->setColumnStretch(c, 1);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(row({ShowGrid, column({InsertBt, DeleteRowBt, UpBt, DownBt, nullptr})}), 1);
  layout->addLayout(row({HelpBt, nullptr, OKBt, CancelBt}));

  // Both pickers are plain function members looked up at the click, so replacing them after
  // construction takes effect.
  PickFont = [this](const QFont& start) { return StandardFontPick(this, start, "Schrift"); };
  ChooseColour = [this](model::Colour colour) { return TExtColorDialogF::Choose(this, colour); };

  connect(OKBt, &QPushButton::clicked, this, &TListViewDefF::OKBtClick);
  connect(CancelBt, &QPushButton::clicked, this, &TListViewDefF::CancelBtClick);
  connect(FontBt, &QToolButton::clicked, this, &TListViewDefF::FontBtClick);
  BGColorPn->OnClick = [this] { BGColorPnClick(); };
  connect(InsertBt, &QToolButton::clicked, this, &TListViewDefF::InsertBtClick);
  connect(DeleteRowBt, &QToolButton::clicked, this, &TListViewDefF::DeleteRowBtClick);
  connect(UpBt, &QToolButton::clicked, this, &TListViewDefF::UpBtClick);
  connect(DownBt, &QToolButton::clicked, this, &TListViewDefF::DownBtClick);
  for (QSpinBox* s : {GridLeftSE, GridTopSE, GridWidthSE, GridHeightSE})
    connect(s, &QSpinBox::valueChanged, this, &TListViewDefF::UpdateParentGrid);
  connect(ColCountSE, &QSpinBox::valueChanged, this, &TListViewDefF::ColCountSEChange);
  connect(RowCountSE, &QSpinBox::valueChanged, this, &TListViewDefF::RowCountSEChange);
  connect(RowHeightSE, &QSpinBox::valueChanged, this, &TListViewDefF::RowHeightSEChange);
  // currentCellChanged covers keyboard moves but is silent when the current cell is clicked again.
  // cellClicked covers that case and brings a hidden editor back.
  connect(ShowGrid, &QTableWidget::currentCellChanged, this,
          [this](int row, int col, int, int) { ShowGridSelectCell(row, col); });
  connect(ShowGrid, &QTableWidget::cellClicked, this, &TListViewDefF::ShowGridSelectCell);
  connect(ShowGrid->horizontalHeader(), &QHeaderView::sectionResized, this, &TListViewDefF::UpdateParentGrid);
  // Only the headline row is mirrored as text in the preview, so edits in other rows need no
  // refresh. The loading_ check stops setGrid from causing one refresh per headline cell.
  connect(ShowGrid, &QTableWidget::cellChanged, this, [this](int row, int) {
    if (!loading_ && row == 1) UpdateParentGrid();
  });
  // The editors are placed in dialog coordinates and would stay put while the rows scroll beneath
  // them.
  connect(ShowGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, &TListViewDefF::hideEditors);
  // textActivated fires on a user's choice only. Filling the boxes or selecting an entry from code
  // therefore never writes to a cell.
  connect(ObjectListCB, &QComboBox::textActivated, this, &TListViewDefF::ObjectListCBExit);
  connect(ValueCB, &QComboBox::textActivated, this, &TListViewDefF::ValueCBExit);
  connect(ObjGroupCB, &QCheckBox::clicked, this, &TListViewDefF::ObjGroupCBClick);
  ShowGrid->installEventFilter(this);
}

// Neither pointer may be used up before the dialog is: the record is written on OK and the preview
// is updated during editing. A null preview is accepted, a null record is not.
void TListViewDefF::Init(model::TListViewInfo* LocalListInfoViewP, QTableWidget* ParentShowGridLoc) {
  info_ = LocalListInfoViewP;
  parentGrid_ = ParentShowGridLoc;
  const ListSettings s = SettingsOf(*info_);
  // Without the flag, the first setValue that changes a count would rebuild the grid while the
  // remaining fields still hold old values.
  loading_ = true;
  GridTopSE->setValue(s.Top);
  GridLeftSE->setValue(s.Left);
  GridWidthSE->setValue(s.Width);
  GridHeightSE->setValue(s.Height);
  ColCountSE->setValue(s.ColCount);
  RowCountSE->setValue(s.RowCount);
  RowHeightSE->setValue(s.RowHeight);
  loading_ = false;
  gridFont_ = visual::ElementFont(info_->FontName, info_->FontSize,
                                  format::ByteToFontStyles(static_cast<std::uint8_t>(info_->FontStyle)));
  gridFontName_ = info_->FontName;
  gridFontColour_ = info_->FontColor;
  gridBgColour_ = info_->BgColor;
  ShowFontPn->setFont(gridFont_);
  ApplyGridLayout();
  // The counts are read back from the spin boxes because these clamp to their range: a column
  // count of 1 would arrive here as 2.
  setGrid(LoadGrid(*project_, *info_, ColCountSE->value(), RowCountSE->value()));
  // The value changes above were suppressed, so the preview gets its whole state in this one call.
  UpdateParentGrid();
  FillObjectList();
  ShowGrid->setCurrentCell(1, 1);
  // Called directly as well, because setCurrentCell emits nothing if cell 1,1 is already current.
  ShowGridSelectCell(1, 1);
}

// A table position without an item reads as an empty string. Text leaves the table in code page
// 1252, the form in which setCell receives it.
std::string TListViewDefF::cell(int row, int col) const {
  const QTableWidgetItem* item = ShowGrid->item(row, col);
  return item ? toCp1252(item->text()) : std::string();
}

// Replaces the whole item; the table owns the new one and deletes its predecessor. Row 0 and
// column 0 get the button colour as headings, and only row 1 from column 1 on can be typed into.
void TListViewDefF::setCell(int row, int col, const std::string& text) {
  auto* item = new QTableWidgetItem(fromCp1252(text));
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (row == 1 && col >= 1) flags |= Qt::ItemIsEditable;
  if (row == 0 || col == 0) item->setBackground(palette().button());
  item->setFlags(flags);
  ShowGrid->setItem(row, col, item);
}

// Takes a full copy, headings and pixel widths included, so changes to the result reach the table
// only through setGrid.
ListGrid TListViewDefF::Grid() const {
  ListGrid g;
  g.widths.resize(static_cast<std::size_t>(ShowGrid->columnCount()));
  for (int c = 0; c < ShowGrid->columnCount(); ++c) g.widths[c] = ShowGrid->columnWidth(c);
  g.cells.assign(static_cast<std::size_t>(ShowGrid->rowCount()),
                 std::vector<std::string>(static_cast<std::size_t>(ShowGrid->columnCount())));
  for (int r = 0; r < ShowGrid->rowCount(); ++r)
    for (int c = 0; c < ShowGrid->columnCount(); ++c) g.cells[r][c] = cell(r, c);
  return g;
}

// Resizes the table to the ListGrid and rewrites each cell. It leaves loading_ false whatever it
// was before, so a caller that needs the flag must raise it after this call, as InsertBtClick
// does.
void TListViewDefF::setGrid(const ListGrid& g) {
  loading_ = true;
  ShowGrid->setRowCount(g.rows());
  ShowGrid->setColumnCount(g.columns());
  for (int c = 0; c < g.columns(); ++c) ShowGrid->setColumnWidth(c, g.widths[c]);
  for (int r = 0; r < g.rows(); ++r)
    for (int c = 0; c < g.columns(); ++c) setCell(r, c, g.at(r, c));
  loading_ = false;
}

// Fits the dialog to the list width and then to the screen, the screen having the last word. With
// a list width of 1000 and an offset of 8, a dialog 852 wide grows to 1016.
void TListViewDefF::ApplyGridLayout() {
  const int offset = ShowGrid->geometry().left() > 0 ? ShowGrid->geometry().left() : 8;
  if (GridWidthSE->value() > width()) resize(GridWidthSE->value() + 2 * offset, height());
  if (QScreen* s = screen(); s && s->availableGeometry().width() < width())
    resize(s->availableGeometry().width() - 2 * offset, height());
  // One column is added for the row labels and two rows for the heading and the headline. Two
  // columns and two rows thus give a table of 3 by 4.
  ShowGrid->setColumnCount(ColCountSE->value() + 1);
  ShowGrid->setRowCount(std::max(3, RowCountSE->value() + 2));
  ShowGrid->verticalHeader()->setDefaultSectionSize(RowHeightSE->value());
  paintGrid(ShowGrid, gridFont_, gridFontColour_, gridBgColour_);
}

// The preview lacks the label column and the heading row, so everything shifts by one: cell 1,1
// here is cell 0,0 there. Beyond size and looks, only the headline texts and column widths are
// carried over.
void TListViewDefF::UpdateParentGrid() {
  if (!parentGrid_ || loading_) return;
  QTableWidget* p = parentGrid_;
  p->setGeometry(GridLeftSE->value(), GridTopSE->value(), GridWidthSE->value(), GridHeightSE->value());
  p->setRowCount(std::max(0, ShowGrid->rowCount() - 1));
  p->setColumnCount(std::max(0, ShowGrid->columnCount() - 1));
  p->horizontalHeader()->hide();
  p->verticalHeader()->hide();
  p->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  p->verticalHeader()->setDefaultSectionSize(RowHeightSE->value());
  paintGrid(p, gridFont_, gridFontColour_, gridBgColour_);
  for (int c = 1; c < ShowGrid->columnCount(); ++c) {
    p->setColumnWidth(c - 1, ShowGrid->columnWidth(c));
    p->setItem(0, c - 1, new QTableWidgetItem(fromCp1252(cell(1, c))));
  }
}

// Lets ListGrid apply the new count to a copy of the cells. setGrid suppresses the preview during
// the rewrite, so it is refreshed explicitly at the end.
void TListViewDefF::ColCountSEChange() {
  if (loading_) return;
  hideEditors();
  ListGrid g = Grid();
  g.SetColCount(ColCountSE->value());
  setGrid(g);
  UpdateParentGrid();
}

void TListViewDefF::RowCountSEChange() {
  if (loading_) return;
  hideEditors();
  ListGrid g = Grid();
  g.SetRowCount(RowCountSE->value());
  setGrid(g);
  UpdateParentGrid();
}

// Row height touches no cell, so neither table is rebuilt. The preview is checked because it is
// null until Init has supplied one.
void TListViewDefF::RowHeightSEChange() {
  ShowGrid->verticalHeader()->setDefaultSectionSize(RowHeightSE->value());
  if (parentGrid_) parentGrid_->verticalHeader()->setDefaultSectionSize(RowHeightSE->value());
}

// The family name is kept separately in code page 1252, since that is the form OKBtClick stores. A
// cancelled dialog leaves font and name unchanged.
void TListViewDefF::FontBtClick() {
  if (std::optional<QFont> f = PickFont(gridFont_)) {
    gridFont_ = *f;
    gridFontName_ = toCp1252(f->family());
    ShowFontPn->setFont(gridFont_);
    paintGrid(ShowGrid, gridFont_, gridFontColour_, gridBgColour_);
  }
  UpdateParentGrid();
}

void TListViewDefF::BGColorPnClick() {
  if (std::optional<model::Colour> c = ChooseColour(BGColorPn->Color)) {
    BGColorPn->Color = *c;
    BGColorPn->Invalidate();
    // The panel's colour is the start value of the next dialog, while this field is what gets
    // painted and stored, so both must change together.
    gridBgColour_ = *c;
    paintGrid(ShowGrid, gridFont_, gridFontColour_, gridBgColour_);
  }
  UpdateParentGrid();
}

void TListViewDefF::hideEditors() {
  ObjectListCB->hide();
  ValueCB->hide();
}

// visualRect counts from the grid's viewport, whereas the editor is a child of the dialog, hence
// the mapping. Raising it is needed to put it above the grid, its sibling.
void TListViewDefF::layOver(QWidget* editor, int row, int col) {
  QRect r = ShowGrid->visualRect(ShowGrid->model()->index(row, col));
  r.moveTopLeft(ShowGrid->viewport()->mapTo(this, r.topLeft()));
  editor->setGeometry(r);
  editor->raise();
  editor->show();
}

// A text not in the list shows the first entry instead. The cell keeps its own text until the user
// activates an entry.
void TListViewDefF::selectText(QComboBox* box, const std::string& text) {
  const int i = box->findText(fromCp1252(text));
  box->setCurrentIndex(i >= 0 ? i : 0);
}

// Records the current cell for the row buttons and the combo boxes, then opens the matching
// editor: objects in column 1, values from column 2 on. Rows 0 and 1 get none, and column 0 gets
// only the group check box.
void TListViewDefF::ShowGridSelectCell(int row, int col) {
  // The table reports -1 when it has no current cell, for example after its rows were removed.
  if (row < 0 || col < 0) return;
  ObjGroupCB->show();
  curCol_ = col;
  curRow_ = row;
  hideEditors();
  if (row < 2) return;
  const QRect rowRect = ShowGrid->visualRect(ShowGrid->model()->index(row, 0));
  const QPoint at = ShowGrid->viewport()->mapTo(this, rowRect.topLeft());
  // Right-aligned 24 pixels inside the grid's edge, with its bottom on the bottom of the selected
  // row.
  ObjGroupCB->move(ShowGrid->geometry().right() - ObjGroupCB->sizeHint().width() - 24,
                   at.y() + rowRect.height() - ObjGroupCB->sizeHint().height());
  ObjGroupCB->resize(ObjGroupCB->sizeHint());
  ObjGroupCB->raise();
  // Must precede FillObjectList, which picks objects or groups by this box. setChecked does not
  // emit clicked, so ObjGroupCBClick is not entered again.
  ObjGroupCB->setChecked(cell(row, 0) == kGroupLabel);
  if (col == 1) {
    FillObjectList();
    selectText(ObjectListCB, cell(row, 1));
    layOver(ObjectListCB, row, col);
  } else if (col >= 2) {
    ValueCB->clear();
    // The choices depend on the row's present contents, so the list is rebuilt from a fresh grid
    // copy at each selection.
    for (const std::string& v : ValueChoices(*project_, Grid(), row)) ValueCB->addItem(fromCp1252(v));
    selectText(ValueCB, cell(row, col));
    layOver(ValueCB, row, col);
  }
}

void TListViewDefF::FillObjectList() {
  ObjectListCB->clear();
  for (const std::string& o : ObjectChoices(*project_, ObjGroupCB->isChecked()))
    ObjectListCB->addItem(fromCp1252(o));
}

void TListViewDefF::ObjectListCBExit() {
  // The row and column are tested again because the current cell may be a heading or headline,
  // which this box must not overwrite.
  if (curRow_ >= 2 && curCol_ == 1) setCell(curRow_, curCol_, toCp1252(ObjectListCB->currentText()));
  ObjectListCB->hide();
}

void TListViewDefF::ValueCBExit() {
  if (curRow_ >= 2 && curCol_ >= 2) setCell(curRow_, curCol_, toCp1252(ValueCB->currentText()));
  ValueCB->hide();
}

// Column 0 holds the object or group state as its label. It is written first because
// ShowGridSelectCell sets the check box back from that cell.
void TListViewDefF::ObjGroupCBClick() {
  if (curRow_ < 2) return;
  setCell(curRow_, 0, ObjGroupCB->isChecked() ? kGroupLabel : kObjectLabel);
  FillObjectList();
  ShowGridSelectCell(curRow_, curCol_);
}

void TListViewDefF::InsertBtClick() {
  hideEditors();
  ListGrid g = Grid();
  if (g.Insert(curRow_)) {
    setGrid(g);
    // The new row is already in the table; without the flag, this setValue would run
    // RowCountSEChange and apply the count a second time.
    loading_ = true;
    RowCountSE->setValue(RowCountSE->value() + 1);
    loading_ = false;
    UpdateParentGrid();
  } else {
    setGrid(g);
  }
}

// Runs one ListGrid row operation, passed as a member pointer, on the current row and shows the
// result. The editors are hidden first, as the row under them may change.
void TListViewDefF::rowCommand(void (ListGrid::*command)(int)) {
  hideEditors();
  ListGrid g = Grid();
  (g.*command)(curRow_);
  setGrid(g);
}

void TListViewDefF::DeleteRowBtClick() {
  rowCommand(&ListGrid::Delete);
}
void TListViewDefF::UpBtClick() {
  rowCommand(&ListGrid::Up);
}
void TListViewDefF::DownBtClick() {
  rowCommand(&ListGrid::Down);
}

// Chosen combo entries are already in the cells, so the editors can simply be hidden. If
// WriteRecord returns a message, it is shown and the dialog stays open with the input intact.
void TListViewDefF::OKBtClick() {
  hideEditors();
  ListSettings s;
  s.Top = GridTopSE->value();
  s.Left = GridLeftSE->value();
  s.Width = GridWidthSE->value();
  s.Height = GridHeightSE->value();
  s.ColCount = ColCountSE->value();
  s.RowCount = RowCountSE->value();
  s.RowHeight = RowHeightSE->value();
  s.FontName = gridFontName_;
  s.FontSize = gridFont_.pointSize();
  s.FontColor = gridFontColour_;
  // Packs the styles in the order bold, italic, underline, strike-out into the byte that Init
  // unpacks with ByteToFontStyles.
  s.FontStyle = format::FontStylesToByte(
      {gridFont_.bold(), gridFont_.italic(), gridFont_.underline(), gridFont_.strikeOut()});
  s.BgColor = gridBgColour_;
  const std::string error = WriteRecord(*project_, Grid(), s, *info_);
  if (!error.empty()) {
    project_->prompt().error(error);
    return;
  }
  accept();
}

void TListViewDefF::CancelBtClick() {
  reject();
}

// Only observes the grid's focus changes. The event is passed on, so the table still handles it.
bool TListViewDefF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ShowGrid && event->type() == QEvent::FocusIn) ShowGridEnter();
  if (watched == ShowGrid && event->type() == QEvent::FocusOut) ShowGridExit();
  return QDialog::eventFilter(watched, event);
}

void TListViewDefF::ShowGridEnter() {
  hideEditors();
}

// Leaving the grid for another control than a cell editor selects the
// headline row.
void TListViewDefF::ShowGridExit() {
  // An open combo box means the focus went to a cell editor, and the selection must stay for its
  // result. Otherwise the column is kept, except that label column 0 becomes 1.
  if (!ObjectListCB->isVisible() && !ValueCB->isVisible()) ShowGrid->setCurrentCell(1, std::max(1, curCol_));
}

// The overlaid controls were placed for the old size. They are hidden until the next cell
// selection computes new positions.
void TListViewDefF::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  hideEditors();
  ObjGroupCB->hide();
}

}  // namespace designer

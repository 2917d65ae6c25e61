/*
 * Lays floating editors over the cells of a table and converts between design rows and table rows.
 * When the user selects a cell, onSelect runs; there the owner is to call leave, then open an
 * editor, then call selected. The order matters because AktSteGridCol and AktSteGridRow must still
 * name the old cell while its editor is being left. quiet_ is set around changes made by the code,
 * so that they do not run onSelect. Loading, deleting and clearing drop the open editor first,
 * since its cell may move or vanish.
 */
#include "configurator/logic/TimeGrid.h"

#include <QComboBox>
#include <QScrollBar>
#include <QTableWidget>

#include "configurator/logic/DialogSupport.h"
#include "configurator/logic/core/SwitchingTimes.h"
#include "configurator/shell/controls/ClockInpE.h"
#include "configurator/shell/controls/core/ClockRules.h"
#include "platform/UserPort.h"
#include "platform/qt/GridEditors.h"

namespace logic {

using namespace platform::qt;

TimeGrid::TimeGrid(QWidget* owner, const char* name, const QStringList& headers,
                   const std::vector<int>& widths, int visibleRows, platform::UserPort& port)
    : QObject(owner), port_(port) {
  grid_ = makeEditorGrid(name, headers, widths, 16, visibleRows);
  grid_->setParent(owner);
  editors_ = new GridEditors(grid_);
  editors_->keysStayInGrid = true;
  editors_->appendRow = [this] {
    grid_->setRowCount(grid_->rowCount() + 1);
    return true;
  };
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
    // Qt reports -1 when no cell is current, which is not a selection. row + 1 turns the table row
    // into the design row.
    if (!quiet_ && row >= 0 && column >= 0 && onSelect) onSelect(column, row + 1);
  });
  // A click on the current cell opens its editor again once it is closed
  // (the click that made the cell current has opened it already).
  connect(grid_, &QTableWidget::cellClicked, this, [this](int row, int column) {
    if (row + 1 == AktSteGridRow && column == AktSteGridCol && !editors_->openEditor() && onSelect)
      onSelect(column, row + 1);
  });
  connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
    // On scrolling, an editor whose text is accepted closes. One that refuses its text stays open
    // and is moved along with its cell.
    if (editors_->commit())
      editors_->hideAll();
    else if (QWidget* e = editors_->openEditor())
      placeOverCell(e, grid_, AktSteGridCol, AktSteGridRow);
  });
}

TimeGrid::~TimeGrid() = default;

void TimeGrid::detach() {
  editors_->clear();
  // The callback usually captures the owner, so a late signal from the table must find it empty.
  onSelect = nullptr;
}

int TimeGrid::designRows() const {
  return grid_->rowCount() + 1;
}

void TimeGrid::setDesignRows(int rows) {
  // At least one table row remains: 0 and 1 give the same grid as 2.
  grid_->setRowCount(std::max(rows - 1, 1));
}

std::string TimeGrid::cell(int designRow, int column) const {
  return b(cellText(grid_, designRow - 1, column));
}

void TimeGrid::setCell(int designRow, int column, const std::string& text) {
  setCellText(grid_, designRow - 1, column, q(text));
}

void TimeGrid::load(const std::vector<std::vector<std::string>>& rows, int startRows) {
  editors_->discard();
  const int n = static_cast<int>(rows.size());
  quiet_ = true;
  grid_->clearContents();
  // With startRows 14, 13 lines just fill the 13 table rows, while 14 lines lead to 16 design rows
  // and so to one blank row at the end.
  setDesignRows(startRows < n + 1 ? n + 2 : startRows);
  for (int r = 0; r < n; ++r) {
    const std::vector<std::string>& row = rows[static_cast<std::size_t>(r)];
    // Values beyond the grid's columns are dropped, as when a row of four meets a grid of three.
    for (int c = 0; c < grid_->columnCount() && c < static_cast<int>(row.size()); ++c)
      grid_->setItem(r, c, new QTableWidgetItem(q(row[static_cast<std::size_t>(c)])));
  }
  grid_->setCurrentCell(0, 0);
  quiet_ = false;
  // Set by hand, because quiet_ kept onSelect from running for the new current cell.
  AktSteGridCol = 0;
  AktSteGridRow = 1;
}

std::vector<std::vector<std::string>> TimeGrid::rows(int columns) const {
  std::vector<std::vector<std::string>> out;
  out.reserve(static_cast<std::size_t>(grid_->rowCount()));
  for (int r = 1; r < designRows(); ++r) {
    std::vector<std::string>& row = out.emplace_back();
    // Columns the grid does not have come back as empty texts, so callers can index up to columns
    // - 1 in each row.
    for (int c = 0; c < columns; ++c) row.push_back(c < grid_->columnCount() ? cell(r, c) : std::string());
  }
  return out;
}

void TimeGrid::addEditor(QWidget* editor, std::function<bool()> exitHandler) {
  editors_->add(editor, std::move(exitHandler));
}

bool TimeGrid::leave() {
  if (!editors_->commit()) {
    // Qt has already moved the current cell by the time onSelect runs, so it is put back to the
    // one being edited.
    selectQuietly(AktSteGridCol, AktSteGridRow);
    return false;
  }
  editors_->hideAll();
  return true;
}

void TimeGrid::open(QWidget* editor, int column, int designRow) {
  editors_->openOver(editor, column, designRow);
}

void TimeGrid::selected(int column, int designRow) {
  AktSteGridCol = column;
  AktSteGridRow = designRow;
  // With 14 design rows the last is row 13; selecting it makes 15, so a blank row follows again.
  if (designRow == designRows() - 1) grid_->setRowCount(grid_->rowCount() + 1);
  grid_->viewport()->update();
}

void TimeGrid::selectQuietly(int column, int designRow) {
  quiet_ = true;
  grid_->setCurrentCell(designRow - 1, column);
  quiet_ = false;
}

void TimeGrid::openChoice(QComboBox* box, int column, int designRow) {
  const std::string current = cell(designRow, column);
  const int i = current.empty() ? -1 : box->findText(q(current), Qt::MatchExactly);
  // findText gives -1 for an unknown text, which max raises to the first entry; -1 is kept for an
  // empty cell only.
  box->setCurrentIndex(current.empty() ? -1 : std::max(i, 0));
  open(box, column, designRow);
}

std::string TimeGrid::choice(const QComboBox* box) {
  // An editable box can hold typed text with no index, so there the text counts even at -1.
  return box->currentIndex() < 0 && !box->isEditable() ? std::string() : b(box->currentText());
}

void TimeGrid::openClock(shell::TClockInpE* editor, int column, int designRow) {
  editor->SetText(q(ClockEditorText(cell(designRow, column))));
  open(editor, column, designRow);
}

bool TimeGrid::clockValue(shell::TClockInpE* editor, bool duration, std::string& value) const {
  editor->MaskEditExit();
  const QString t = editor->Text();
  // Tested ahead of CheckInp, so the sun words need not pass as a clock time. For a duration they
  // get no such exception.
  if (!duration && t.startsWith("SA")) {
    value = kSunrise;
  } else if (!duration && t.startsWith("SU")) {
    value = kSunset;
  } else if (editor->CheckInp() < 0) {
    port_.error(duration ? kInvalidDuration : kInvalidClock);
    return false;
  } else {
    value = t == QString::fromStdU16String(shell::kEmptyTime) ? std::string() : b(t);
  }
  return true;
}

void TimeGrid::deleteRow(int minRows) {
  editors_->discard();
  const int r = AktSteGridRow - 1;
  if (r < 0 || r >= grid_->rowCount()) return;
  const int before = designRows();
  quiet_ = true;
  grid_->removeRow(r);
  // With minRows 14, a grid of 16 design rows shrinks to 15, but one of 14 drops to 13 and is
  // filled up to 14 again. With 0 a blank row replaces the removed one at the end.
  const int keep = minRows > 0 ? minRows : before;
  if (designRows() < keep) setDesignRows(keep);
  grid_->setCurrentCell(std::min(r, grid_->rowCount() - 1), AktSteGridCol);
  quiet_ = false;
}

void TimeGrid::clear(int startRows) {
  editors_->discard();
  quiet_ = true;
  grid_->clearContents();
  setDesignRows(startRows);
  grid_->setCurrentCell(0, AktSteGridCol);
  quiet_ = false;
  AktSteGridRow = 1;
}

}  // namespace logic

/*
 * Runs floating editors over the cells of a table and reads and writes the cell texts. An editor
 * is registered with add, then marked open by openOver or opened; Tab, Enter or a loss of focus
 * leads through eventFilter to commit, which runs its exit handler. open_ is the state they share:
 * commit clears it before the handler runs and sets it again on a refusal. The functions at the
 * end work on the table's rows alone and keep a blank one ready for input.
 */
#include "platform/qt/GridEditors.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace platform::qt {

// The grid starts without rows and without a parent, so the caller has to place it. With rowHeight
// 20 and visibleRows 5 its minimum height is 5 * 24 + 4 = 124.
QTableWidget* makeEditorGrid(const char* name, const QStringList& headers, const std::vector<int>& widths,
                             int rowHeight, int visibleRows) {
  auto* grid = new QTableWidget(0, static_cast<int>(headers.size()));
  grid->setObjectName(QString::fromLatin1(name));
  grid->setHorizontalHeaderLabels(headers);
  grid->verticalHeader()->hide();
  grid->verticalHeader()->setMinimumSectionSize(rowHeight);
  grid->verticalHeader()->setDefaultSectionSize(rowHeight + 4);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  int total = 0;
  for (std::size_t c = 0; c < widths.size(); ++c) {
    grid->setColumnWidth(static_cast<int>(c), widths[c]);
    total += widths[c];
  }
  grid->horizontalHeader()->setStretchLastSection(true);
  grid->setMinimumSize(total + 4, visibleRows * (rowHeight + 4) + 4);
  return grid;
}

void fitColumns(QTableWidget* grid, const std::vector<int>& widths) {
  for (int c = 0; c < grid->columnCount(); ++c) {
    grid->resizeColumnToContents(c);
    // A column beyond the end of widths gets 0 here and so keeps the width of its contents.
    const int design = c < static_cast<int>(widths.size()) ? widths[static_cast<std::size_t>(c)] : 0;
    if (grid->columnWidth(c) < design) grid->setColumnWidth(c, design);
  }
}

void placeOverCell(QWidget* editor, QTableWidget* grid, int column, int designRow) {
  // Design rows 0 and 1 both give table row 0.
  const int row = std::max(designRow - 1, 0);
  QRect cell = grid->visualRect(grid->model()->index(row, column));
  // A row that does not exist has an empty rectangle; the editor then goes to the column's place
  // at the top of the viewport.
  if (cell.isEmpty())
    cell = QRect(grid->columnViewportPosition(column), 0, grid->columnWidth(column),
                 grid->verticalHeader()->defaultSectionSize());
  QWidget* parent = editor->parentWidget() ? editor->parentWidget() : grid->parentWidget();
  QPoint at = grid->viewport()->mapTo(parent, cell.topLeft());
  const int height = std::max(cell.height(), editor->sizeHint().height());
  const QPoint viewportTop = grid->viewport()->mapTo(parent, QPoint(0, 0));
  // Lifts an editor that would hang below the viewport: with its top at 30, a height of 200 and an
  // editor of 24, y is at most 206.
  at.setY(std::min(at.y(), viewportTop.y() + grid->viewport()->height() - height));
  editor->setGeometry(at.x(), at.y(), std::max(cell.width(), editor->minimumSizeHint().width()), height);
  editor->raise();
}

GridEditors::GridEditors(QTableWidget* grid) : QObject(grid), grid_(grid) {}

void GridEditors::add(QWidget* editor, std::function<void()> exitHandler) {
  // The explicit std::function<bool()> selects the other overload, as a bare lambda would convert
  // to both. A handler without a result, or an empty one, counts as accepting.
  add(editor, std::function<bool()>([handler = std::move(exitHandler)] {
        if (handler) handler();
        return true;
      }));
}

void GridEditors::add(QWidget* editor, std::function<bool()> exitHandler) {
  editor->hide();
  editor->installEventFilter(this);
  editors_.emplace_back(editor, std::move(exitHandler));
}

void GridEditors::opened(QWidget* editor) {
  open_ = editor;
}

void GridEditors::openOver(QWidget* editor, int column, int designRow) {
  placeOverCell(editor, grid_, column, designRow);
  editor->show();
  // Taking the focus sends FocusOut to an editor left open before, which commits it while open_
  // still names it; marking the new one first would lose that commit.
  editor->setFocus();
  opened(editor);
}

namespace {

QString editorText(const QWidget* editor) {
  if (const auto* line = qobject_cast<const QLineEdit*>(editor)) return line->text();
  if (const auto* box = qobject_cast<const QComboBox*>(editor)) return box->currentText();
  return QString();
}

}  // namespace

bool GridEditors::commit() {
  QWidget* editor = open_;
  if (!editor) return true;
  if (editor == refused_ && editorText(editor) == refusedText_) return false;
  // Cleared before the handler runs: if the handler hides the editor or shows a message, the
  // resulting FocusOut finds nothing open and does not run it a second time.
  open_ = nullptr;
  refused_ = nullptr;
  for (auto& [e, handler] : editors_) {
    // The handler must not add or clear editors, because this loop is walking the list.
    if (e != editor || !handler || handler()) continue;
    open_ = editor;
    refused_ = editor;
    refusedText_ = editorText(editor);
    editor->show();
    refocusLater(editor);
    return false;
  }
  return true;
}

void GridEditors::refocusLater(QWidget* editor) {
  QPointer<QWidget> e(editor);
  // A zero timer fires after the current event is done, when the focus has settled. From then on
  // the same text is put to the handler again. The QPointer covers an editor deleted meanwhile.
  QTimer::singleShot(0, this, [this, e] {
    if (refused_ == e) refused_ = nullptr;
    if (e && e == open_ && e->isVisible()) e->setFocus(Qt::OtherFocusReason);
  });
}

void GridEditors::discard() {
  // Reset before hiding, since hiding a focused editor sends FocusOut, which would commit the
  // dropped edit.
  open_ = nullptr;
  refused_ = nullptr;
  hideAll();
}

void GridEditors::hideAll() {
  for (auto& entry : editors_) entry.first->hide();
}

void GridEditors::clear() {
  for (auto& entry : editors_) entry.first->removeEventFilter(this);
  editors_.clear();
  open_ = nullptr;
  refused_ = nullptr;
}

void GridEditors::tabFrom(bool back) {
  if (!commit()) return;
  hideAll();
  int row = grid_->currentRow(), column = grid_->currentColumn() + (back ? -1 : 1);
  if (column >= grid_->columnCount()) {
    column = 0;
    ++row;
    // With 3 columns and 5 rows, Tab from row 4, column 2 goes to row 5, column 0 if a row was
    // appended, else to row 4, column 0. Going back from row 0, column 0 ends at row 0, column 2.
    if (row >= grid_->rowCount() && !(appendRow && appendRow())) row = grid_->rowCount() - 1;
  } else if (column < 0) {
    column = grid_->columnCount() - 1;
    row = std::max(row - 1, 0);
  }
  // Focus moves first, so an editor the owner opens in answer to the cell change keeps it.
  grid_->setFocus(Qt::TabFocusReason);
  grid_->setCurrentCell(row, column);
}

bool GridEditors::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      tabFrom(key->key() == Qt::Key_Backtab);
      // Swallowed even after a refusal, or Qt would move the focus along its own tab chain.
      return true;
    }
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (keysStayInGrid && watched == open_ && (enter || key->key() == Qt::Key_Escape)) {
      if (enter && !commit()) return true;
      if (!enter) discard();
      hideAll();
      grid_->setFocus(Qt::OtherFocusReason);
      return true;
    }
  } else if (event->type() == QEvent::FocusOut) {
    const auto* focus = static_cast<QFocusEvent*>(event);
    // The result can be ignored: a refusal has already arranged for the focus to return.
    if (focus->reason() != Qt::PopupFocusReason && watched == open_) commit();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform::qt

namespace platform::qt {

QString cellText(const QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text().trimmed() : QString();
}

void setCellText(QTableWidget* grid, int row, int column, const QString& text) {
  if (QTableWidgetItem* item = grid->item(row, column))
    item->setText(text);
  else
    grid->setItem(row, column, new QTableWidgetItem(text));
}

std::vector<std::vector<QString>> keyedRows(const QTableWidget* grid, int keyColumn) {
  std::vector<std::vector<QString>> rows;
  for (int r = 0; r < grid->rowCount(); ++r) {
    if (cellText(grid, r, keyColumn).isEmpty()) continue;
    std::vector<QString> row;
    for (int c = 0; c < grid->columnCount(); ++c) row.push_back(cellText(grid, r, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

void keepOneEmptyRow(QTableWidget* grid, int keyColumn) {
  const int n = grid->rowCount();
  if (n == 0 || !cellText(grid, n - 1, keyColumn).isEmpty()) {
    grid->setRowCount(n + 1);
    return;
  }
  // Keys "a", "", "" shrink to two rows, the second one blanked; keys "a", "", "b" gain a fourth
  // row and keep the gap. One call changes the count by one at most.
  if (n >= 2 && cellText(grid, n - 2, keyColumn).isEmpty()) {
    grid->setRowCount(n - 1);
    for (int c = 0; c < grid->columnCount(); ++c)
      if (c != keyColumn) setCellText(grid, n - 2, c, QString());
  }
}

}  // namespace platform::qt

#pragma once
// The grids with one floating editor per column: the design's grid is a
// QTableWidget whose row 0 is the horizontal header (design row r is
// table row r - 1), its cells are not edited in place; each column's
// editor floats over the edited cell and is left by focus or by Tab, which
// moves to the next cell (a new row after the last one when the owner
// allows it).
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <functional>
#include <vector>

namespace platform::qt {

// A grid of the design: its column headers and widths, its row height,
// and the design's visible row count (header included) as minimum height.
QTableWidget* makeEditorGrid(const char* name, const QStringList& headers, const std::vector<int>& widths,
                             int rowHeight, int visibleRows);

// Each column at least its design width and as wide as its texts.
void fitColumns(QTableWidget* grid, const std::vector<int>& widths);

// Places the editor (a child of the grid's parent) over the cell of the
// design row, as the view draws that cell (header, scrolling and row
// heights included); a cell below the visible rows puts the editor on the
// grid's last visible line.
void placeOverCell(QWidget* editor, QTableWidget* grid, int column, int designRow);

// Watches the floating editors of one grid: leaving an editor (focus out,
// not to its own pop-up) runs its exit handler once per opening; Tab in an
// editor runs the handler and moves the grid's current cell on. An exit
// handler that refuses the text (returns false) keeps its editor open over
// its cell with the text, and the focus returns to it once the move that
// left it is done.
class GridEditors : public QObject {
 public:
  explicit GridEditors(QTableWidget* grid);
  // The owner's rule for Tab on the last column of the last row: true when
  // a row was appended.
  std::function<bool()> appendRow;
  // Return and Enter in an editor leave it for its cell (the key does not
  // reach the dialog's default button); Escape drops the edit.
  bool keysStayInGrid = false;

  void add(QWidget* editor, std::function<void()> exitHandler);
  void add(QWidget* editor, std::function<bool()> exitHandler);
  // The editor is open for an edit: its exit handler runs when it is left.
  void opened(QWidget* editor);
  // Places the editor over the cell (placeOverCell), shows and focuses it,
  // and marks it open.
  void openOver(QWidget* editor, int column, int designRow);
  // Runs the exit handler of the open editor, if any; false when it
  // refused the text (the editor stays open).
  bool commit();
  // Closes the open editor without its exit handler.
  void discard();
  QWidget* openEditor() const { return open_; }
  void hideAll();
  // Forgets every editor (the owner is going).
  void clear();

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void tabFrom(bool back);
  void refocusLater(QWidget* editor);

  QTableWidget* grid_;
  std::vector<std::pair<QWidget*, std::function<bool()>>> editors_;
  QWidget* open_ = nullptr;
  // Refused a moment ago and not changed since: leaving it again within
  // the same move is refused without asking the handler (one message).
  QWidget* refused_ = nullptr;
  QString refusedText_;
};

}  // namespace platform::qt

namespace platform::qt {

// The texts of the rows whose key column is not blank, each trimmed cell
// of every column; rows without a key (incomplete ones) are dropped.
std::vector<std::vector<QString>> keyedRows(const QTableWidget* grid, int keyColumn);

// Keeps exactly one empty row at the end: a key in the last row appends
// one; a row before the last without a key removes the last row and
// empties the other cells of the now last one.
void keepOneEmptyRow(QTableWidget* grid, int keyColumn);

// The trimmed text of a cell, empty for a cell without an item.
QString cellText(const QTableWidget* grid, int row, int column);
void setCellText(QTableWidget* grid, int row, int column, const QString& text);

}  // namespace platform::qt

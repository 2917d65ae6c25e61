#pragma once
// The grid the time tables share (switching times, macro times, presence
// simulation): design row 0 is the header (design row r is table row
// r - 1), one floating editor per column over the current cell, the last
// row that appends one, deleting rows, and the two kinds of editor they
// all have: a choice list and a clock field.
#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QTableWidget;
class QWidget;

namespace platform {
class UserPort;
}
namespace platform::qt {
class GridEditors;
}
namespace shell {
class TClockInpE;
}

namespace logic {

class TimeGrid : public QObject {
 public:
  // The grid and its editors are children of owner.
  TimeGrid(QWidget* owner, const char* name, const QStringList& headers, const std::vector<int>& widths,
           int visibleRows, platform::UserPort& port);
  ~TimeGrid() override;

  // The owner is going: its editors' handlers no longer run (the owner's
  // destructor calls this before its widgets go).
  void detach();

  QTableWidget* table() const { return grid_; }
  platform::qt::GridEditors& editors() const { return *editors_; }
  // The owner's SteGridSelectCell (column, design row), run when the user
  // makes a cell current or clicks the current cell while no editor is open.
  std::function<void(int, int)> onSelect;

  int designRows() const;
  void setDesignRows(int rows);
  std::string cell(int designRow, int column) const;
  void setCell(int designRow, int column, const std::string& text);
  // The rows into design rows 1 and on: startRows design rows, or the
  // lines + 2 when they need more. The first cell is current, no editor
  // open.
  void load(const std::vector<std::vector<std::string>>& rows, int startRows);
  // Every row below the header, its first columns cells.
  std::vector<std::vector<std::string>> rows(int columns) const;

  // An editor of a column; its exit handler returns false when it refuses
  // the text (the editor stays over its cell).
  void addEditor(QWidget* editor, std::function<bool()> exitHandler);

  // Start of a cell selection: leaves the open editor. False when that
  // refused its text: the current cell returns to the editor's.
  bool leave();
  // Opens the editor over the cell.
  void open(QWidget* editor, int column, int designRow);
  // End of a selection: the cell is the current one; the last row appends
  // one.
  void selected(int column, int designRow);
  // Makes the cell current without running onSelect.
  void selectQuietly(int column, int designRow);

  // A choice list over the cell: the cell's text chosen, nothing for an
  // empty cell (leaving it then writes nothing), the first entry for a
  // text the list does not have.
  void openChoice(QComboBox* box, int column, int designRow);
  // The chosen text; empty when nothing is chosen.
  static std::string choice(const QComboBox* box);

  // A clock field over the cell ("SA"/"SU" for the sun words).
  void openClock(shell::TClockInpE* editor, int column, int designRow);
  // The text of a clock field being left: a time of day takes the sun
  // words, a duration does not; "" for the blank mask. False after the
  // message naming the form expected: the editor keeps its text.
  bool clockValue(shell::TClockInpE* editor, bool duration, std::string& value) const;

  // Removes the current row, the open editor dropped; rows below move up.
  // The grid keeps at least minRows design rows (0: as many as before).
  void deleteRow(int minRows);
  void clear(int startRows);

  int AktSteGridCol = 0, AktSteGridRow = 1;

 private:
  platform::UserPort& port_;
  QTableWidget* grid_ = nullptr;
  platform::qt::GridEditors* editors_ = nullptr;
  bool quiet_ = false;
};

}  // namespace logic

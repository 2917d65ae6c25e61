#pragma once
// What the three time-table dialogs share: the grid over the table's cells,
// the floating editors, "Zeile löschen" and the user port.
#include <QDialog>
#include <QTableWidget>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "platform/UserPort.h"
#include "platform/qt/GridEditors.h"
#include "visuclient/core/TimeTableCells.h"

class QComboBox;
class QPushButton;

namespace shell {
class TClockInpE;
}

namespace visu {

class TTimeTableDialog : public QDialog {
  Q_OBJECT

 public:
  QTableWidget* SteGrid = nullptr;
  QPushButton* DelBtn = nullptr;
  QPushButton* CancelBt = nullptr;
  int AktSteGridCol = -1;
  int AktSteGridRow = -1;

 protected:
  TTimeTableDialog(platform::UserPort& port, QWidget* parent);
  // Editors left while the children go run no handler.
  ~TTimeTableDialog() override { editors_->clear(); }
  void makeGrid(const QStringList& headers, const std::vector<int>& widths, int visibleRows);
  // The grid shows the cells (design row r as table row r - 1).
  void showCells(const GridCells& cells);
  void showCell(const GridCells& cells, int column, int row);
  // The editor over the cell of the design row, shown, focused, open.
  void openEditor(QWidget* editor, int column, int row);
  // A drop-down over the cell: its item equal to the text, else the first.
  void openList(QComboBox* box, const QString& text, int column, int row);
  shell::TClockInpE* clockEdit(const char* name, int mode, std::function<void()> exitHandler);
  // DelBtn only from three rows on; every editor hidden.
  void beginSelect(const GridCells& cells);
  // Design row of the cell selected last, 0 for none.
  int selectedRow() const;
  // "Zeile löschen": the selected row by the table's rule, or "Kein Eintrag
  // ausgewählt".
  void deleteSelectedRow(const std::function<bool(int)>& deleteRow, const GridCells& cells);

  // The form: the text above (when given), the grid, and a row of the
  // buttons before DelBtn (disabled at first, with its caption), the OK
  // button (the default, named okName, running ok) and CancelBt.
  QPushButton* layOutForm(QWidget* above, std::initializer_list<QPushButton*> before,
                          const QString& delCaption, const char* okName, void (TTimeTableDialog::*ok)());
  // OK: the table's text into allData and the dialog accepted, or the
  // error shown and the dialog kept.
  void acceptText(const std::optional<std::string>& text, const std::string& error, std::string& allData);
  virtual void deleteClicked() = 0;

  // Column and design row of the selected cell.
  virtual void SteGridSelectCell(int column, int row) = 0;

  platform::UserPort& port_;
  platform::qt::GridEditors* editors_ = nullptr;
  std::vector<int> widths_;
  std::pair<int, int> dispatched_{-1, -1};  // table row and column selected by the last change
};

}  // namespace visu

#pragma once
// What the three time-table dialogs share: the cells of their grids, the
// texts of times and sun times, the time editors' exit rule, the value
// lists of an object and the value of a device object's cell.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "visuclient/model/ClientFormat.h"
#include "visuclient/model/VisuModel.h"
#include "visuclient/model/VisuObject.h"

namespace visu {

// The cells of a grid, row 0 the header.
class GridCells {
 public:
  GridCells(int columns, int rows) : columns_(columns) { setRowCount(rows); }
  int columnCount() const { return columns_; }
  int rowCount() const { return static_cast<int>(rows_.size()); }
  void setRowCount(int rows);
  const std::string& cell(int column, int row) const;
  void setCell(int column, int row, std::string text);
  // Empties the row and moves every following row up by one; the last row
  // is emptied. The row count stays.
  void deleteRow(int row);

 private:
  int columns_;
  std::vector<std::vector<std::string>> rows_;
};

// The rows of a table whose records begin with an engine index (presence
// simulation, macro times): the cells and each row's index as received.
class IndexedRows {
 public:
  explicit IndexedRows(int columns) : cells(columns, 2) {}
  GridCells cells;

  // Records 1 to n (fields 2 to n + 1) into rows 1 to n: fill runs for each
  // record whose object the model knows; the others stay empty. False, and
  // 2 empty rows, without a record.
  bool load(std::string_view allData, const VisuModel& model,
            const std::function<void(int row, const std::string& record, const TPSObj& obj)>& fill);
  // The engine index of the row, -1 for none.
  int indexOf(int row) const;
  // The row emptied, the following rows and their indexes moved up, one row
  // less (a grid keeps one row under its header). False for no row.
  bool deleteRow(int row);

 private:
  std::vector<int> indexes_;
};

// "Sonnenaufgang", "Sonnenuntergang" or hh:mm:ss.
std::string TimeCellText(int seconds, const ClientFormat& format);
// What the time edit shows for a cell: "SA", "SU" or the cell itself.
std::string ClockEditText(std::string_view cell);

// Leaving a time edit (mode bits as TClockInpE's): the new cell text, or
// none when the text is no valid time ("Ungültige Uhrzeit", the cell keeps
// its text). The empty mask gives an empty cell; with sunTimes a text
// beginning "SA" or "SU" gives the sun time's name.
inline const char* const kInvalidTime = "Ung\xFCltige Uhrzeit";
inline const char* const kNoEntrySelected = "Kein Eintrag ausgew\xE4hlt";
std::optional<std::string> ClockEditExit(std::string_view editText, int mode, bool sunTimes);

inline bool IsThermostatCode(int valCode) {
  return valCode >= 10000 && valCode <= 10199;
}
inline bool IsCountCode(int valCode) {
  return valCode == 40 || (valCode >= 40000 && valCode <= 41000);
}
// "0" to m: m is maxVal rounded for 40 and 40000, else ValCode - 40000.
std::vector<std::string> CountChoices(const TPSObj& obj);
// The state texts of the keys "1Z:", "2Z:", ... while present, below key 200.
std::vector<std::string> StateTexts(const TPSObj& obj);
// The state number of a state text; none when the text is no state.
std::optional<int> FindStateValue(const TPSObj& obj, std::string_view text);

// A device object's value cell as sent: its state number, or the cell
// itself when it is a decimal integer (a state number); none otherwise.
std::optional<int> DeviceCellValue(const TPSObj& obj, std::string_view cell);
// A device object's value text as its cell: the engine sends a state as
// its number; a number that is no state text but names a state shows that
// state's text. Any other text stays.
std::string DeviceCellText(const TPSObj& obj, std::string_view valueText);
// The refusal of OK for a value cell that is neither.
std::string NoStateMessage(int row, std::string_view cell);

// The table texts start with their record count; the engine's single
// blank for an unknown index is none.
bool IsTableText(std::string_view allData);
// The record count of a table text, at most the fields it has (a count
// beyond them gives no rows of nothing); 0 for no table text.
int TableRecordCount(std::string_view allData);

}  // namespace visu

#pragma once
// The switching times of one object: the engine's table text (code 1110)
// as grid rows "Wert", "Wochentag", "Uhrzeit", "Dauer", the editors' rules
// and the text to send back (code 1111).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "visuclient/core/TimeTableCells.h"
#include "visuclient/model/VisuModel.h"

namespace visu {

class ObjTimeTable {
 public:
  enum Column { kValue = 0, kDay = 1, kTime = 2, kDuration = 3 };
  // Mode bits of the time edits.
  static constexpr int kClockMode = 3;
  static constexpr int kDurationMode = 4;

  // 4 columns for objects with ValCode 2, 3 (no duration) for the others.
  static int ColumnsFor(const TPSObj& obj) { return obj.ValCode == 2 ? 4 : 3; }

  // False (and no rows) when the text is no table text or names an object
  // the client does not know.
  bool load(std::string_view allData, VisuModel& model, int columns);

  int actMainIndex() const { return actMainIndex_; }
  TPSObj* aktObj() const { return obj_; }
  GridCells& cells() { return cells_; }
  const GridCells& cells() const { return cells_; }
  // The choices of ValCB.
  const std::vector<std::string>& valueChoices() const { return choices_; }

  // Selecting a cell: an empty row always follows the last row edited.
  void selectCell(int column, int row);
  // The duration editor may not open: the row's value is "aus".
  static const char* const kNoOffDuration;
  bool durationRefused(int row) const { return cells_.cell(kValue, row) == "aus"; }
  // ValCB left: the value, and no duration for "aus".
  void setValue(int row, std::string text);
  // The time edits left; false: "Ungültige Uhrzeit", the cell is kept.
  bool clockExit(int row, std::string_view editText);
  bool durationExit(int row, std::string_view editText);

  // "Eintrag löschen": the row's cells emptied, the following rows moved up;
  // the grid loses a row only above 14 rows. False for no row (row < 1).
  bool deleteRow(int row);
  // "Alle löschen": every cell emptied, 2 rows.
  void deleteAll();

  // The text of 1111, or none with error naming the row whose value is
  // no state of a device object.
  std::optional<std::string> buildText(std::string& error);

 private:
  int actMainIndex_ = 0;
  TPSObj* obj_ = nullptr;
  ClientFormat format_;
  GridCells cells_{4, 2};
  std::vector<std::string> choices_;
};

}  // namespace visu

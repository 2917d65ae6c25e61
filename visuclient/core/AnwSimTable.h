#pragma once
// The presence-simulation table: the engine's text (code 1120) as grid
// rows "Wochentag", "zwischen", "und", "Gerät", "Aktion", "für", "bis", the
// editors' rules and the text to send back (code 1121).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "visuclient/core/TimeTableCells.h"
#include "visuclient/model/VisuModel.h"

namespace visu {

class AnwSimTable {
 public:
  enum Column { kDay = 0, kFrom = 1, kTo = 2, kDevice = 3, kAction = 4, kDurFrom = 5, kDurTo = 6 };
  static constexpr int kClockMode = 3;
  static constexpr int kDurationMode = 4;
  static const char* const kNoDuration;

  // False for no table text or a count not above 0: the grid then has 2
  // empty rows and is disabled.
  bool load(std::string_view allData, VisuModel& model);
  bool enabled() const { return enabled_; }
  GridCells& cells() { return rows_.cells; }
  const GridCells& cells() const { return rows_.cells; }
  // The object of a row, or none.
  TPSObj* rowObject(int row) const;

  // The choices of ValCB for the row; empty: no list, no editor.
  std::vector<std::string> actionChoices(int row) const;
  // The duration editors may not open: the device's DevCode is above 1100.
  bool durationRefused(int row) const;
  // The time edits left (column 1, 2, 5 or 6); false: "Ungültige Uhrzeit".
  bool timeExit(int column, int row, std::string_view editText);

  // The row emptied, following rows and their objects moved up, one row
  // less. False for no row.
  bool deleteRow(int row) { return rows_.deleteRow(row); }

  // The text of 1121 (empty with no record), or none with error.
  std::optional<std::string> buildText(std::string& error) const;

 private:
  VisuModel* model_ = nullptr;
  bool enabled_ = false;
  IndexedRows rows_{7};  // AnwObjList: the object index of each row
};

}  // namespace visu

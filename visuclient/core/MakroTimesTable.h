#pragma once
// The macro execution times: the engine's text (code 1130) as grid rows
// "Makro", "Wochentag", "Uhrzeit", the editors' rules and the text to send
// back (code 1131).
#include <string>
#include <string_view>
#include <vector>

#include "visuclient/core/TimeTableCells.h"
#include "visuclient/model/VisuModel.h"

namespace visu {

class MakroTimesTable {
 public:
  enum Column { kMacro = 0, kDay = 1, kTime = 2 };
  static constexpr int kClockMode = 3;

  // False for no table text or a count not above 0 (2 rows, disabled).
  bool load(std::string_view allData, VisuModel& model);
  bool enabled() const { return enabled_; }
  GridCells& cells() { return rows_.cells; }
  const GridCells& cells() const { return rows_.cells; }
  // ClockEdt left; false: "Ungültige Uhrzeit", the cell is kept.
  bool clockExit(int row, std::string_view editText);
  // False for no row.
  bool deleteRow(int row) { return rows_.deleteRow(row); }
  // The text of 1131; empty with no record.
  std::string buildText() const;

 private:
  ClientFormat format_;
  bool enabled_ = false;
  IndexedRows rows_{3};  // MacroList: the index of each row
};

}  // namespace visu

/*
 * Converts the macro times between the engine's text and editable grid rows. load fills the grid
 * through IndexedRows and remembers the model's format, clockExit checks an edited time, and
 * buildText writes the complete rows back using that same format, so load has to come first.
 */
#include "visuclient/core/MakroTimesTable.h"

#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/TimeTableText.h"

namespace visu {

bool MakroTimesTable::load(std::string_view allData, VisuModel& model) {
  // Set before rows_.load because the callback formats times with it. Unreadable day or time
  // fields count as 0.
  format_ = model.Format;
  enabled_ = rows_.load(allData, model, [&](int k, const std::string& record, const TPSObj& macro) {
    rows_.cells.setCell(kMacro, k, macro.ObjNam);
    rows_.cells.setCell(kDay, k, DayMaskToText(ReadInteger(GetSepField(2, record, '&')).value_or(0)));
    rows_.cells.setCell(kTime, k,
                        TimeCellText(ReadInteger(GetSepField(3, record, '&')).value_or(0), format_));
  });
  return enabled_;
}

bool MakroTimesTable::clockExit(int row, std::string_view editText) {
  const auto cell = ClockEditExit(editText, kClockMode, true);
  if (!cell) return false;
  rows_.cells.setCell(kTime, row, *cell);
  return true;
}

std::string MakroTimesTable::buildText() const {
  const GridCells& cells = rows_.cells;
  std::string records;
  int count = 0;
  for (int r = 1; r < cells.rowCount(); ++r) {
    const std::string& day = cells.cell(kDay, r);
    const std::string& time = cells.cell(kTime, r);
    // Rows lacking a day or a time are left out and not counted.
    if (day.find_first_not_of(' ') == std::string::npos || time.find_first_not_of(' ') == std::string::npos)
      continue;
    records += std::to_string(DayTextToMask(day)) + "&" + std::to_string(TimeTextToSeconds(time, format_)) +
               "&" + cells.cell(kMacro, r) + ";";
    ++count;
  }
  if (count == 0) return {};
  // The count leads the text but is known only after the loop, so two complete rows give "2;" and
  // then their records.
  return std::to_string(count) + ";" + records;
}

}  // namespace visu

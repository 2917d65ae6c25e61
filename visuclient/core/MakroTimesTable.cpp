#include "visuclient/core/MakroTimesTable.h"

#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/TimeTableText.h"

namespace visu {

bool MakroTimesTable::load(std::string_view allData, VisuModel& model) {
  format_ = model.Format;
  cells_ = GridCells(3, 2);
  macroList_.clear();
  enabled_ = false;
  const int n = TableRecordCount(allData);
  if (n <= 0) return false;
  enabled_ = true;
  macroList_.assign(static_cast<std::size_t>(n), -1);
  cells_.setRowCount(n + 1);
  for (int k = 1; k <= n; ++k) {
    const std::string record = GetSepField(k + 1, allData, ';');
    if (record.empty()) continue;
    const auto index = ReadInteger(GetSepField(1, record, '&'));
    if (!index) continue;
    macroList_[static_cast<std::size_t>(k - 1)] = *index;
    const TPSObj* macro = model.FindObject(*index);
    if (!macro) continue;
    cells_.setCell(kMacro, k, macro->ObjNam);
    cells_.setCell(kDay, k, DayMaskToText(ReadInteger(GetSepField(2, record, '&')).value_or(0)));
    cells_.setCell(kTime, k, TimeCellText(ReadInteger(GetSepField(3, record, '&')).value_or(0), format_));
  }
  return true;
}

bool MakroTimesTable::clockExit(int row, std::string_view editText) {
  const auto cell = ClockEditExit(editText, kClockMode, true);
  if (!cell) return false;
  cells_.setCell(kTime, row, *cell);
  return true;
}

bool MakroTimesTable::deleteRow(int row) {
  if (row < 1 || row >= cells_.rowCount()) return false;
  cells_.deleteRow(row);
  if (row <= static_cast<int>(macroList_.size())) macroList_.erase(macroList_.begin() + (row - 1));
  // A grid keeps one row under its header.
  if (cells_.rowCount() > 2) cells_.setRowCount(cells_.rowCount() - 1);
  return true;
}

std::string MakroTimesTable::buildText() const {
  std::string records;
  int count = 0;
  for (int r = 1; r < cells_.rowCount(); ++r) {
    const std::string& day = cells_.cell(kDay, r);
    const std::string& time = cells_.cell(kTime, r);
    if (day.find_first_not_of(' ') == std::string::npos || time.find_first_not_of(' ') == std::string::npos)
      continue;
    records += std::to_string(DayTextToMask(day)) + "&" + std::to_string(TimeTextToSeconds(time, format_)) +
               "&" + cells_.cell(kMacro, r) + ";";
    ++count;
  }
  if (count == 0) return {};
  return std::to_string(count) + ";" + records;
}

}  // namespace visu

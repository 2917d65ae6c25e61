/*
 * Holds the switching times of one object as grid rows and converts them from and to the engine's
 * text. load finds the object and fills the cells and the value choices; the editing methods then
 * change single cells or rows, and buildText turns the grid back into a command text. The object
 * and number format kept by load steer both directions, so without a successful load buildText
 * yields nothing.
 */
#include "visuclient/core/ObjTimeTable.h"

#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/TimeTableText.h"

namespace visu {

// The umlauts are single Latin-1 bytes, not UTF-8. A hex escape swallows any hex digits that
// follow it, so a reworded text may need its literal split there.
const char* const ObjTimeTable::kNoOffDuration =
    "Ausschalten f\xFCr eine bestimmte Dauer wird nicht unterst\xFCtzt";

namespace {

std::vector<std::string> FillValCB(const TPSObj& obj, const ClientFormat& format) {
  std::vector<std::string> out;
  if (obj.ValCode >= 10000 && obj.ValCode <= 10200) {
    // Counts in half steps to avoid adding up fractions: 12 to 60 gives 6.0 to 30.0, 49 entries.
    for (int half = 12; half <= 60; ++half) out.push_back(FormatFixed(half / 2.0, 1, format));
  } else if (IsCountCode(obj.ValCode)) {
    out = CountChoices(obj);
  } else {
    out = StateTexts(obj);
    // Value code 5 does not offer its third state; the size check keeps the erase within the list.
    if (obj.ValCode == 5 && out.size() >= 3) out.erase(out.begin() + 2);
  }
  return out;
}

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

bool ObjTimeTable::load(std::string_view allData, VisuModel& model, int columns) {
  // Cleared first, so a failed load leaves no object, no choices and an empty grid instead of the
  // previous table.
  obj_ = nullptr;
  cells_ = GridCells(columns, 2);
  choices_.clear();
  if (!IsTableText(allData)) return false;
  const int n = TableRecordCount(allData);
  actMainIndex_ = ReadInteger(GetSepField(2, allData, ';')).value_or(-1);
  obj_ = model.FindObject(actMainIndex_);
  if (!obj_ || n < 0) {
    obj_ = nullptr;
    return false;
  }
  format_ = model.Format;
  // Row 0 holds no record and one blank row follows the last, so three records make five rows.
  cells_.setRowCount(n + 2);
  for (int k = 1; k <= n; ++k) {
    const std::string record = GetSepField(k + 2, allData, ';');
    // The row stays blank for an empty record, and buildText later skips it.
    if (record.empty()) continue;
    std::string value = GetSepField(4, record, '&');
    if (IsThermostatCode(obj_->ValCode) && !value.empty()) {
      // Thermostat values lose their last character and get the local decimal separator. The empty
      // test above matters because pop_back on an empty string is undefined.
      value.pop_back();
      for (char& c : value)
        if (c == '.') c = format_.DecimalSeparator;
    }
    if (obj_->ObjKind == 'U') value = DeviceCellText(*obj_, value);
    cells_.setCell(kValue, k, value);
    cells_.setCell(kDay, k, DayMaskToText(ReadInteger(GetSepField(1, record, '&')).value_or(0)));
    cells_.setCell(kTime, k, TimeCellText(ReadInteger(GetSepField(2, record, '&')).value_or(0), format_));
    const std::string duration = GetSepField(3, record, '&');
    // The grid may have been asked for without a duration column. A duration of 0 is left blank,
    // and buildText turns blank into 0 again.
    if (columns > kDuration && duration != "0" && !duration.empty())
      cells_.setCell(kDuration, k, TimeCellText(ReadInteger(duration).value_or(0), format_));
  }
  choices_ = FillValCB(*obj_, format_);
  return true;
}

void ObjTimeTable::selectCell(int, int row) {
  // Selecting the last row appends another, so there is always a free row below the one being
  // edited.
  if (row == cells_.rowCount() - 1) cells_.setRowCount(cells_.rowCount() + 1);
}

void ObjTimeTable::setValue(int row, std::string text) {
  // "aus" cannot carry a duration, so an existing one is removed.
  if (text == "aus") cells_.setCell(kDuration, row, {});
  cells_.setCell(kValue, row, std::move(text));
}

bool ObjTimeTable::clockExit(int row, std::string_view editText) {
  const auto cell = ClockEditExit(editText, kClockMode, true);
  if (!cell) return false;
  cells_.setCell(kTime, row, *cell);
  return true;
}

bool ObjTimeTable::durationExit(int row, std::string_view editText) {
  const auto cell = ClockEditExit(editText, kDurationMode, false);
  if (!cell) return false;
  cells_.setCell(kDuration, row, *cell);
  return true;
}

bool ObjTimeTable::deleteRow(int row) {
  // Row 0 is protected, and the grid is shortened only while it has more than 14 rows.
  if (row < 1 || row >= cells_.rowCount()) return false;
  cells_.deleteRow(row);
  if (cells_.rowCount() > 14) cells_.setRowCount(cells_.rowCount() - 1);
  return true;
}

void ObjTimeTable::deleteAll() {
  // The object stays loaded, so buildText afterwards produces the text with count 0.
  cells_ = GridCells(cells_.columnCount(), 2);
}

std::optional<std::string> ObjTimeTable::buildText(std::string& error) {
  // Returns nothing in two cases: here with error untouched, and below for an unknown device state
  // with error filled. One bad row rejects the whole table.
  if (!obj_) return std::nullopt;
  std::string records;
  int count = 0;
  for (int r = 1; r < cells_.rowCount(); ++r) {
    const std::string& day = cells_.cell(kDay, r);
    const std::string& time = cells_.cell(kTime, r);
    if (IsBlank(day) || IsBlank(time)) continue;
    const std::string& cell = cells_.cell(kValue, r);
    std::string value;
    if (obj_->ObjKind == 'U') {
      const auto state = DeviceCellValue(*obj_, cell);
      if (!state) {
        error = NoStateMessage(r, cell);
        return std::nullopt;
      }
      value = std::to_string(*state);
    } else if (cell.find_first_of(".,") != std::string::npos || IsThermostatCode(obj_->ValCode)) {
      value = cell;
      // Undoes the separator change made by load: with a comma as separator, "21,5" is sent as
      // "21.5".
      for (char& c : value)
        if (c == format_.DecimalSeparator) c = '.';
    } else {
      // Plain values go out as integers; unreadable text becomes 0.
      value = std::to_string(ReadInteger(cell).value_or(0));
    }
    const std::string& duration = cells_.cell(kDuration, r);
    // The value comes first here, while load reads it from field 4 behind day, time and duration.
    records += value + "&" + std::to_string(DayTextToMask(day)) + "&" +
               std::to_string(TimeTextToSeconds(time, format_)) + "&" +
               std::to_string(IsBlank(duration) ? 0 : TimeTextToSeconds(duration, format_)) + ";";
    ++count;
  }
  // With no complete row the text ends at the count, without a semicolon.
  if (count == 0) return "O&" + obj_->ObjNam + "&0";
  return "O&" + obj_->ObjNam + "&" + std::to_string(count) + ";" + records;
}

}  // namespace visu

/*
 * Keeps the cells of the time-table grids and converts between what the engine sends and what the
 * cells show. IndexedRows::load splits a table text into records, notes each record's engine index
 * and lets the caller's fill write the cells. Row 0 is the header, so the index of row r is at
 * position r - 1, and deleteRow must move cells and indexes together. The remaining functions turn
 * times, counts and device states into cell texts and check edited cells before they are taken
 * over.
 */
#include "visuclient/core/TimeTableCells.h"

#include <algorithm>
#include <cmath>

#include "configurator/shell/controls/core/ClockRules.h"
#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/TimeTableText.h"

namespace visu {

// Rows that remain keep their texts, new ones get empty cells, and a negative count is taken as 0.
void GridCells::setRowCount(int rows) {
  rows_.resize(static_cast<std::size_t>(rows < 0 ? 0 : rows), std::vector<std::string>(columns_));
}

// Outside the grid this gives a shared empty string, so callers need no range check. A reference
// to a real cell must not be kept across a change of the row count.
const std::string& GridCells::cell(int column, int row) const {
  static const std::string none;
  if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return none;
  return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void GridCells::setCell(int column, int row, std::string text) {
  if (row < 0 || row >= rowCount() || column < 0 || column >= columns_) return;
  rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] = std::move(text);
}

void GridCells::deleteRow(int row) {
  if (row < 1 || row >= rowCount()) return;
  for (int r = row; r + 1 < rowCount(); ++r)
    rows_[static_cast<std::size_t>(r)] = rows_[static_cast<std::size_t>(r + 1)];
  rows_.back().assign(static_cast<std::size_t>(columns_), std::string());
}

bool IndexedRows::load(std::string_view allData, const VisuModel& model,
                       const std::function<void(int, const std::string&, const TPSObj&)>& fill) {
  // The old cells and indexes go first, so nothing of an earlier table is left even when this
  // returns false.
  cells = GridCells(cells.columnCount(), 2);
  indexes_.clear();
  const int n = TableRecordCount(allData);
  if (n <= 0) return false;
  indexes_.assign(static_cast<std::size_t>(n), -1);
  cells.setRowCount(n + 1);
  for (int k = 1; k <= n; ++k) {
    // Field 1 is the record count, so record k is field k + 1.
    const std::string record = GetSepField(k + 1, allData, ';');
    const auto index = ReadInteger(GetSepField(1, record, '&'));
    if (record.empty() || !index) continue;
    // Stored before the model is asked: a row whose object is unknown has empty cells but still
    // reports its index.
    indexes_[static_cast<std::size_t>(k - 1)] = *index;
    const int position = model.FindObjByMainIdx(*index);
    if (position >= 0) fill(k, record, model.Object(position));
  }
  return true;
}

int IndexedRows::indexOf(int row) const {
  if (row < 1 || row > static_cast<int>(indexes_.size())) return -1;
  return indexes_[static_cast<std::size_t>(row - 1)];
}

bool IndexedRows::deleteRow(int row) {
  if (row < 1 || row >= cells.rowCount()) return false;
  cells.deleteRow(row);
  // The empty row left by a load without records has no index to erase.
  if (row <= static_cast<int>(indexes_.size())) indexes_.erase(indexes_.begin() + (row - 1));
  if (cells.rowCount() > 2) cells.setRowCount(cells.rowCount() - 1);
  return true;
}

std::string TimeCellText(int seconds, const ClientFormat& format) {
  // The two sun times are marker values and must be caught before the conversion to a time of day.
  if (seconds == kSunrise) return "Sonnenaufgang";
  if (seconds == kSunset) return "Sonnenuntergang";
  return FormatTime(SecondsToTime(seconds), format);
}

std::string ClockEditText(std::string_view cell) {
  if (cell == "Sonnenaufgang") return "SA";
  if (cell == "Sonnenuntergang") return "SU";
  return std::string(cell);
}

// No value means the text is refused, while an empty string is a valid result that clears the
// cell. The empty mask therefore has to be caught before ReadTimeOfDay, which has no time to read
// in it.
std::optional<std::string> ClockEditExit(std::string_view editText, int mode, bool sunTimes) {
  if (sunTimes && editText.substr(0, 2) == "SA") return std::string("Sonnenaufgang");
  if (sunTimes && editText.substr(0, 2) == "SU") return std::string("Sonnenuntergang");
  std::u16string wide(editText.begin(), editText.end());
  shell::ClockInpERule rule;
  rule.init(mode);
  if (rule.checkInp(wide) < 0) return std::nullopt;
  if (wide == shell::kEmptyTime) return std::string();
  // Letters of the first two places pass the mask but are no time.
  if (!ReadTimeOfDay(editText, ClientFormat{})) return std::nullopt;
  return std::string(editText);
}

std::vector<std::string> CountChoices(const TPSObj& obj) {
  // Code 40005 gives "0" to "5". The loop below stops at 1000 however large maxVal is, and a
  // negative limit gives an empty list.
  const long m = obj.ValCode == 40 || obj.ValCode == 40000 ? std::lround(obj.maxVal) : obj.ValCode - 40000L;
  std::vector<std::string> out;
  for (long v = 0; v <= m && v <= 1000; ++v) out.push_back(std::to_string(v));
  return out;
}

// Ends at the first missing key, so the list has no gaps and a text's position is its state
// number: "1Z:" is state 0, "2Z:" is state 1.
std::vector<std::string> StateTexts(const TPSObj& obj) {
  std::vector<std::string> out;
  for (int key = 1; key < 200; ++key) {
    const std::string text = GetKeyValue(std::to_string(key) + "Z:", obj.TypInfo);
    if (text.empty()) break;
    out.push_back(text);
  }
  return out;
}

std::optional<int> FindStateValue(const TPSObj& obj, std::string_view text) {
  const std::vector<std::string> states = StateTexts(obj);
  // When two states have the same text, the lower number wins.
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i] == text) return static_cast<int>(i);
  return std::nullopt;
}

namespace {

// Digits only: a state number.
std::optional<int> StateNumber(std::string_view text) {
  // At most nine digits, so the number fits an int; signs and blanks are refused.
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  return ReadInteger(text);
}

}  // namespace

std::optional<int> DeviceCellValue(const TPSObj& obj, std::string_view cell) {
  // State texts come before numbers: with the states "0" and "5", the cell "5" means state 1, not
  // 5. A plain number is not checked against the number of states.
  if (const auto state = FindStateValue(obj, cell)) return state;
  return StateNumber(cell);
}

std::string DeviceCellText(const TPSObj& obj, std::string_view valueText) {
  if (FindStateValue(obj, valueText)) return std::string(valueText);
  const std::vector<std::string> states = StateTexts(obj);
  const auto n = StateNumber(valueText);
  // StateNumber is never negative, so only the upper end needs a test. With the states "Aus" and
  // "An", "1" becomes "An" and "7" stays "7".
  if (n && *n < static_cast<int>(states.size())) return states[static_cast<std::size_t>(*n)];
  return std::string(valueText);
}

std::string NoStateMessage(int row, std::string_view cell) {
  return "Zeile " + std::to_string(row) + ": \"" + std::string(cell) +
         "\" ist kein Zustand des Objekts. Die Tabelle wurde nicht gesendet.";
}

bool IsTableText(std::string_view allData) {
  const std::string first = GetSepField(1, allData, ';');
  return !first.empty() && ReadInteger(first).has_value();
}

int TableRecordCount(std::string_view allData) {
  if (!IsTableText(allData)) return 0;
  const int n = ReadInteger(GetSepField(1, allData, ';')).value_or(0);
  // Limits the rows a caller creates when the count is too large. The count field itself is
  // included, so "5;a;b" gives 3.
  const auto fields = static_cast<long>(std::count(allData.begin(), allData.end(), ';')) + 1;
  return static_cast<int>(std::min<long>(n, fields));
}

}  // namespace visu

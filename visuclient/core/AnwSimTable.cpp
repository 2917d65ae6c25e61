/*
 * Turns the engine's timed switching records into editable grid cells and the edited cells back
 * into text. load has to come first: it keeps a pointer to the model, which must outlive the
 * table. Before that rowObject finds nothing, so there are no choices and buildText gives an empty
 * text. The row rules and buildText all reach a row's device through rowObject.
 */
#include "visuclient/core/AnwSimTable.h"

#include "visuclient/model/TextHelpers.h"
#include "visuclient/model/TimeTableText.h"

namespace visu {

const char* const AnwSimTable::kNoDuration =
    "Dieses Ger\xE4t kann nicht f\xFCr eine Zeitdauer geschaltet werden";

namespace {

bool IsBlank(std::string_view s) {
  return s.find_first_not_of(" \t") == std::string_view::npos;
}

}  // namespace

bool AnwSimTable::load(std::string_view allData, VisuModel& model) {
  model_ = &model;
  enabled_ = rows_.load(allData, model, [&](int k, const std::string& record, const TPSObj& obj) {
    GridCells& cells = rows_.cells;
    // A missing or unreadable number becomes -1, the same value that stands for "none" in the two
    // end times, whose cells are then not written.
    auto field = [&](int f) { return ReadInteger(GetSepField(f, record, '&')).value_or(-1); };
    cells.setCell(kDay, k, DayMaskToText(field(2)));
    cells.setCell(kFrom, k, TimeCellText(field(3), model.Format));
    if (field(4) >= 0) cells.setCell(kTo, k, TimeCellText(field(4), model.Format));
    cells.setCell(kDevice, k, obj.ObjNam);
    const std::string action = GetSepField(7, record, '&');
    cells.setCell(kAction, k, obj.ObjKind == 'U' ? DeviceCellText(obj, action) : action);
    // Unlike the end, a negative start of the duration is shown as time 0.
    cells.setCell(kDurFrom, k, TimeCellText(field(5) < 0 ? 0 : field(5), model.Format));
    if (field(6) >= 0) cells.setCell(kDurTo, k, TimeCellText(field(6), model.Format));
  });
  return enabled_;
}

TPSObj* AnwSimTable::rowObject(int row) const {
  const int index = rows_.indexOf(row);
  return model_ && index >= 0 ? model_->FindObject(index) : nullptr;
}

std::vector<std::string> AnwSimTable::actionChoices(int row) const {
  const TPSObj* obj = rowObject(row);
  if (!obj) return {};
  if (IsCountCode(obj->ValCode)) return CountChoices(*obj);
  return StateTexts(*obj);
}

// 1100 itself is still allowed, and a row without an object is not refused.
bool AnwSimTable::durationRefused(int row) const {
  const TPSObj* obj = rowObject(row);
  return obj && obj->DevCode > 1100;
}

bool AnwSimTable::timeExit(int column, int row, std::string_view editText) {
  const int mode = column == kDurFrom || column == kDurTo ? kDurationMode : kClockMode;
  // A text that is no valid time leaves the cell as it was.
  const auto cell = ClockEditExit(editText, mode, false);
  if (!cell) return false;
  rows_.cells.setCell(column, row, *cell);
  return true;
}

std::optional<std::string> AnwSimTable::buildText(std::string& error) const {
  std::string records;
  int count = 0;
  for (int r = 1; r < rows_.cells.rowCount(); ++r) {
    const std::string& day = rows_.cells.cell(kDay, r);
    if (IsBlank(day) || IsBlank(rows_.cells.cell(kFrom, r))) continue;
    TPSObj* obj = rowObject(r);
    if (!obj) continue;
    const std::string& action = rows_.cells.cell(kAction, r);
    int value = 0;
    if (obj->ObjKind == 'U') {
      const auto state = DeviceCellValue(*obj, action);
      // One unknown state text gives up the whole result, including the records already built;
      // error is set only here.
      if (!state) {
        error = NoStateMessage(r, action);
        return std::nullopt;
      }
      value = *state;
    } else {
      value = ReadInteger(action).value_or(0);
    }
    const ClientFormat& format = model_->Format;
    auto seconds = [&](int column, bool emptyIsNone) {
      const std::string& text = rows_.cells.cell(column, r);
      // Mirrors load: a blank end goes out as -1. Both start columns are always converted.
      if (emptyIsNone && IsBlank(text)) return std::string("-1");
      return std::to_string(TimeTextToSeconds(text, format));
    };
    // The order differs from the one load reads: here name and value stand before the two
    // durations, while load takes the action from field 7, after them.
    records += std::to_string(DayTextToMask(day) % 256) + "&" + seconds(kFrom, false) + "&" +
               seconds(kTo, true) + "&" + obj->ObjNam + "&" + std::to_string(value) + "&" +
               seconds(kDurFrom, false) + "&" + seconds(kDurTo, true) + ";";
    ++count;
  }
  if (count == 0) return std::string();
  return std::to_string(count) + ";" + records;
}

}  // namespace visu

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
  cells_ = GridCells(7, 2);
  anwObjList_.clear();
  enabled_ = false;
  const int n = TableRecordCount(allData);
  if (n <= 0) return false;
  enabled_ = true;
  anwObjList_.assign(static_cast<std::size_t>(n), -1);
  cells_.setRowCount(n + 1);
  for (int k = 1; k <= n; ++k) {
    const std::string record = GetSepField(k + 1, allData, ';');
    if (record.empty()) continue;
    const auto index = ReadInteger(GetSepField(1, record, '&'));
    if (!index) continue;
    anwObjList_[static_cast<std::size_t>(k - 1)] = *index;
    const TPSObj* obj = model.FindObject(*index);
    if (!obj) continue;
    auto field = [&](int f) { return ReadInteger(GetSepField(f, record, '&')).value_or(-1); };
    cells_.setCell(kDay, k, DayMaskToText(field(2)));
    cells_.setCell(kFrom, k, TimeCellText(field(3), model.Format));
    if (field(4) >= 0) cells_.setCell(kTo, k, TimeCellText(field(4), model.Format));
    cells_.setCell(kDevice, k, obj->ObjNam);
    cells_.setCell(kAction, k, GetSepField(7, record, '&'));
    cells_.setCell(kDurFrom, k, TimeCellText(field(5) < 0 ? 0 : field(5), model.Format));
    if (field(6) >= 0) cells_.setCell(kDurTo, k, TimeCellText(field(6), model.Format));
  }
  return true;
}

TPSObj* AnwSimTable::rowObject(int row) const {
  if (!model_ || row < 1 || row > static_cast<int>(anwObjList_.size())) return nullptr;
  return model_->FindObject(anwObjList_[static_cast<std::size_t>(row - 1)]);
}

std::vector<std::string> AnwSimTable::actionChoices(int row) const {
  const TPSObj* obj = rowObject(row);
  if (!obj) return {};
  if (IsCountCode(obj->ValCode)) return CountChoices(*obj);
  return StateTexts(*obj);
}

bool AnwSimTable::durationRefused(int row) const {
  const TPSObj* obj = rowObject(row);
  return obj && obj->DevCode > 1100;
}

bool AnwSimTable::timeExit(int column, int row, std::string_view editText) {
  const int mode = column == kDurFrom || column == kDurTo ? kDurationMode : kClockMode;
  const auto cell = ClockEditExit(editText, mode, false);
  if (!cell) return false;
  cells_.setCell(column, row, *cell);
  return true;
}

bool AnwSimTable::deleteRow(int row) {
  if (row < 1 || row >= cells_.rowCount()) return false;
  cells_.deleteRow(row);
  if (row <= static_cast<int>(anwObjList_.size())) anwObjList_.erase(anwObjList_.begin() + (row - 1));
  // A grid keeps one row under its header.
  if (cells_.rowCount() > 2) cells_.setRowCount(cells_.rowCount() - 1);
  return true;
}

std::optional<std::string> AnwSimTable::buildText(std::string& error) const {
  std::string records;
  int count = 0;
  for (int r = 1; r < cells_.rowCount(); ++r) {
    const std::string& day = cells_.cell(kDay, r);
    if (IsBlank(day) || IsBlank(cells_.cell(kFrom, r))) continue;
    TPSObj* obj = rowObject(r);
    if (!obj) continue;
    const std::string& action = cells_.cell(kAction, r);
    int value = 0;
    if (obj->ObjKind == 'U') {
      const auto state = DeviceCellValue(*obj, action);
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
      const std::string& text = cells_.cell(column, r);
      if (emptyIsNone && IsBlank(text)) return std::string("-1");
      return std::to_string(TimeTextToSeconds(text, format));
    };
    records += std::to_string(DayTextToMask(day) % 256) + "&" + seconds(kFrom, false) + "&" +
               seconds(kTo, true) + "&" + obj->ObjNam + "&" + std::to_string(value) + "&" +
               seconds(kDurFrom, false) + "&" + seconds(kDurTo, true) + ";";
    ++count;
  }
  if (count == 0) return std::string();
  return std::to_string(count) + ";" + records;
}

}  // namespace visu

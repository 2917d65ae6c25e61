/*
 * Fills the two list models with display texts converted from code page 1252, each row keeping a
 * pointer to its record. The records are not owned, so the lists must be refilled before a shown
 * record is freed.
 */
#include "configurator/hardware/ui/ModuleListModels.h"

#include "platform/qt/QtText.h"

namespace hardware {

void ModuleTypeModel::fill(const model::Project& p, const std::vector<int>& indices, bool sorted) {
  beginResetModel();
  rows_.clear();
  for (int i : indices) {
    // The index is not checked here; it must lie within ModTypeList.
    const auto& e = p.ModTypeList[static_cast<std::size_t>(i)];
    rows_.push_back(Row{platform::qt::fromCp1252(e.text), e.obj});
  }
  if (sorted) sortRows();
  endResetModel();
}

void ModuleModel::fill(const std::vector<model::TPSModul*>& modules) {
  beginResetModel();
  rows_.clear();
  for (model::TPSModul* m : modules) rows_.push_back(Row{platform::qt::fromCp1252(m->Name), m});
  sortRows();
  endResetModel();
}

int ModuleModel::rename(int row) {
  model::TPSModul* m = module(row);
  if (!m) return row;
  QString name = platform::qt::fromCp1252(m->Name);
  if (name == rows_[static_cast<std::size_t>(row)].text) return row;
  beginResetModel();
  rows_[static_cast<std::size_t>(row)].text = name;
  sortRows();
  endResetModel();
  // Searches by record, as names may repeat. With A, B, C, renaming B to D returns row 2.
  for (int i = 0; i < rowCount(); ++i)
    if (rows_[static_cast<std::size_t>(i)].record == m) return i;
  return row;
}

}  // namespace hardware

#include "configurator/hardware/ui/ModuleListModels.h"

#include <QLocale>
#include <algorithm>

#include "platform/qt/QtText.h"

namespace hardware {

QCollator germanCollator() {
  QCollator c{QLocale(QLocale::German, QLocale::Germany)};
  c.setCaseSensitivity(Qt::CaseInsensitive);
  return c;
}

namespace {

template <class Row>
void sortRows(std::vector<Row>& rows) {
  QCollator c = germanCollator();
  std::stable_sort(rows.begin(), rows.end(),
                   [&](const Row& a, const Row& b) { return c.compare(a.text, b.text) < 0; });
}

}  // namespace

void ModuleTypeModel::fill(const model::Project& p, const std::vector<int>& indices, bool sorted) {
  beginResetModel();
  rows_.clear();
  for (int i : indices) {
    const auto& e = p.ModTypeList[static_cast<std::size_t>(i)];
    rows_.push_back(Row{platform::qt::fromCp1252(e.text), e.obj});
  }
  if (sorted) sortRows(rows_);
  endResetModel();
}

model::TModulType* ModuleTypeModel::type(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].type : nullptr;
}

int ModuleTypeModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ModuleTypeModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return rows_[static_cast<std::size_t>(index.row())].text;
  return {};
}

void ModuleModel::fill(const std::vector<model::TPSModul*>& modules) {
  beginResetModel();
  rows_.clear();
  for (model::TPSModul* m : modules) rows_.push_back(Row{platform::qt::fromCp1252(m->Name), m});
  sortRows(rows_);
  endResetModel();
}

void ModuleModel::sort() {
  sortRows(rows_);
}

model::TPSModul* ModuleModel::module(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].module : nullptr;
}

QString ModuleModel::text(int row) const {
  return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].text : QString();
}

int ModuleModel::rename(int row) {
  model::TPSModul* m = module(row);
  if (!m) return row;
  QString name = platform::qt::fromCp1252(m->Name);
  if (name == rows_[static_cast<std::size_t>(row)].text) return row;
  beginResetModel();
  rows_[static_cast<std::size_t>(row)].text = name;
  sort();
  endResetModel();
  for (int i = 0; i < rowCount(); ++i)
    if (rows_[static_cast<std::size_t>(i)].module == m) return i;
  return row;
}

void ModuleModel::remove(int row) {
  if (row < 0 || row >= rowCount()) return;
  beginRemoveRows({}, row, row);
  rows_.erase(rows_.begin() + row);
  endRemoveRows();
}

int ModuleModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant ModuleModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role == Qt::DisplayRole) return rows_[static_cast<std::size_t>(index.row())].text;
  return {};
}

}  // namespace hardware

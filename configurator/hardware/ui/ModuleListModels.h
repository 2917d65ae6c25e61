#pragma once
// Item models of the module manager's two lists: the offered module types
// (catalogue order or sorted) and the project's modules (always sorted),
// both sorted with the German collation, case-insensitive.
#include <QAbstractListModel>
#include <QString>
#include <algorithm>
#include <vector>

#include "configurator/model/Project.h"
#include "platform/qt/GermanOrder.h"

namespace hardware {

// A list of texts, each carrying its record.
template <class T>
class TextRowsModel : public QAbstractListModel {
 public:
  explicit TextRowsModel(QObject* parent) : QAbstractListModel(parent) {}
  T* record(int row) const { return valid(row) ? rows_[static_cast<std::size_t>(row)].record : nullptr; }
  QString text(int row) const { return valid(row) ? rows_[static_cast<std::size_t>(row)].text : QString(); }
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !valid(index.row()) || role != Qt::DisplayRole) return {};
    return rows_[static_cast<std::size_t>(index.row())].text;
  }

 protected:
  struct Row {
    QString text;
    T* record;
  };
  bool valid(int row) const { return row >= 0 && row < rowCount(); }
  void sortRows() {
    const QCollator& c = platform::qt::germanCollator();
    std::stable_sort(rows_.begin(), rows_.end(),
                     [&](const Row& a, const Row& b) { return c.compare(a.text, b.text) < 0; });
  }
  std::vector<Row> rows_;
};

class ModuleTypeModel : public TextRowsModel<model::TModulType> {
 public:
  explicit ModuleTypeModel(QObject* parent = nullptr) : TextRowsModel(parent) {}
  // Indices into the project's ModTypeList.
  void fill(const model::Project& p, const std::vector<int>& indices, bool sorted);
  model::TModulType* type(int row) const { return record(row); }
};

class ModuleModel : public TextRowsModel<model::TPSModul> {
 public:
  explicit ModuleModel(QObject* parent = nullptr) : TextRowsModel(parent) {}
  void fill(const std::vector<model::TPSModul*>& modules);
  void clear() { fill({}); }
  model::TPSModul* module(int row) const { return record(row); }
  // The entry's text becomes the module's name (the list stays sorted);
  // returns the entry's new row.
  int rename(int row);
};

}  // namespace hardware

#pragma once
// A Qt item model over one list of the project model. It follows the
// changes the project reports (rows inserted, removed, changed, one reset
// after a load) instead of being refilled, and keeps its own copy of the
// rows, so a view never reads an entry the project is about to free.
#include <QAbstractTableModel>
#include <QString>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "configurator/model/Project.h"

namespace qtmodels {

// The record of a row (a pointer to the project's record) under this role.
inline constexpr int RecordRole = Qt::UserRole + 1;

template <class T>
struct Column {
  QString header;
  // The cell's text from the entry's name and its record (which may be
  // absent for a bare list entry).
  std::function<QString(const std::string& name, const T* record)> text;
};

template <class T>
class ProjectListModel : public QAbstractTableModel, public model::ProjectListener {
 public:
  ProjectListModel(model::Project& project, model::ProjectList list, model::StringList<T>& entries,
                   std::vector<Column<T>> columns, QObject* parent = nullptr)
      : QAbstractTableModel(parent),
        project_(project),
        list_(list),
        entries_(entries),
        columns_(std::move(columns)) {
    copyAll();
    project_.addListener(this);
  }
  ~ProjectListModel() override { project_.removeListener(this); }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
  }
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
    const Row& r = rows_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DisplayRole)
      return columns_[static_cast<std::size_t>(index.column())].text(r.name, r.record);
    if (role == RecordRole) return QVariant::fromValue(static_cast<void*>(r.record));
    return {};
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(columns_.size()))
      return {};
    return columns_[static_cast<std::size_t>(section)].header;
  }

  T* record(int row) const {
    return row >= 0 && row < rowCount() ? rows_[static_cast<std::size_t>(row)].record : nullptr;
  }
  // The row of a record, -1 when it is not in the list.
  int rowOf(const T* record) const {
    for (std::size_t i = 0; i < rows_.size(); ++i)
      if (rows_[i].record == record) return static_cast<int>(i);
    return -1;
  }

  void added(model::ProjectList list, std::size_t first, std::size_t count) override {
    if (list != list_ || count == 0) return;
    beginInsertRows(QModelIndex(), static_cast<int>(first), static_cast<int>(first + count - 1));
    for (std::size_t i = first; i < first + count; ++i)
      rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(i), copyOf(i));
    endInsertRows();
  }
  void removing(model::ProjectList list, std::size_t first, std::size_t count) override {
    if (list != list_ || count == 0) return;
    beginRemoveRows(QModelIndex(), static_cast<int>(first), static_cast<int>(first + count - 1));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(first),
                rows_.begin() + static_cast<std::ptrdiff_t>(first + count));
    endRemoveRows();
  }
  void changed(model::ProjectList list, std::size_t index) override {
    if (list != list_ || index >= rows_.size()) return;
    rows_[index] = copyOf(index);
    int row = static_cast<int>(index);
    emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
  }
  void reset() override {
    beginResetModel();
    copyAll();
    endResetModel();
  }

 private:
  struct Row {
    std::string name;
    T* record = nullptr;
  };
  Row copyOf(std::size_t i) const { return Row{entries_[i].text, entries_[i].obj}; }
  void copyAll() {
    rows_.clear();
    rows_.reserve(entries_.size());
    for (std::size_t i = 0; i < entries_.size(); ++i) rows_.push_back(copyOf(i));
  }

  model::Project& project_;
  model::ProjectList list_;
  model::StringList<T>& entries_;
  std::vector<Column<T>> columns_;
  std::vector<Row> rows_;
};

}  // namespace qtmodels

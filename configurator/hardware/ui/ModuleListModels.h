#pragma once
// Item models of the module manager's two lists: the offered module types
// (catalogue order or sorted) and the project's modules (always sorted),
// both sorted with the German collation, case-insensitive.
#include <QAbstractListModel>
#include <QCollator>
#include <QString>
#include <vector>

#include "configurator/model/Project.h"

namespace hardware {

QCollator germanCollator();

class ModuleTypeModel : public QAbstractListModel {
 public:
  explicit ModuleTypeModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  // Indices into the project's ModTypeList.
  void fill(const model::Project& p, const std::vector<int>& indices, bool sorted);
  model::TModulType* type(int row) const;
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Row {
    QString text;
    model::TModulType* type;
  };
  std::vector<Row> rows_;
};

class ModuleModel : public QAbstractListModel {
 public:
  explicit ModuleModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  void fill(const std::vector<model::TPSModul*>& modules);
  void clear() { fill({}); }
  model::TPSModul* module(int row) const;
  QString text(int row) const;
  // The entry's text becomes the module's name (the list stays sorted);
  // returns the entry's new row.
  int rename(int row);
  // Removes the entry of the module.
  void remove(int row);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Row {
    QString text;
    model::TPSModul* module;
  };
  void sort();
  std::vector<Row> rows_;
};

}  // namespace hardware

#pragma once
// The item models of the project's lists as the windows show them, and the
// macro list (the objects of kind 'M') as a filter over the objects.
#include <QSortFilterProxyModel>
#include <memory>

#include "configurator/qtmodels/ProjectListModel.h"

namespace qtmodels {

using ObjectModel = ProjectListModel<model::TPSObj>;
using ModuleModel = ProjectListModel<model::TPSModul>;
using DeviceModel = ProjectListModel<model::TDevice>;
using ViewModel = ProjectListModel<model::TViewInfo>;
using InterfaceModel = ProjectListModel<model::THdwInterface>;
using UserModel = ProjectListModel<model::TUserData>;

// Name, description, type.
ObjectModel* makeObjectModel(model::Project& p, QObject* parent = nullptr);
// Name, description, module type.
ModuleModel* makeModuleModel(model::Project& p, QObject* parent = nullptr);
// Name, description, address.
DeviceModel* makeDeviceModel(model::Project& p, QObject* parent = nullptr);
// Name.
ViewModel* makeViewModel(model::Project& p, QObject* parent = nullptr);
// Name, description, address; the gateways or the FHZ interfaces.
InterfaceModel* makeInterfaceModel(model::Project& p, bool fhz, QObject* parent = nullptr);
// Name.
UserModel* makeUserModel(model::Project& p, QObject* parent = nullptr);

// The macros among the objects of an object model, in its order.
class MacroFilterModel : public QSortFilterProxyModel {
 public:
  explicit MacroFilterModel(ObjectModel* objects, QObject* parent = nullptr);
  model::TPSObj* record(int row) const;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  ObjectModel* objects_;
};

}  // namespace qtmodels

/*
 * Builds the table models for the project's lists. A factory pairs one list with its ProjectList
 * tag and a set of columns; the shared template then copies the rows and turns the project's
 * reports into row signals. Tag and list must belong together, since a model ignores reports that
 * carry another tag. The macro filter sits on an object model and asks it for records by source
 * row.
 */
#include "configurator/qtmodels/ProjectModels.h"

#include "platform/qt/QtText.h"

namespace qtmodels {

namespace {

using platform::qt::fromCp1252;

template <class T>
Column<T> nameColumn() {
  return {QStringLiteral("Name"), [](const std::string& name, const T*) { return fromCp1252(name); }};
}

// The header is read as UTF-8, the field's text as CP1252. A row without a record gives an empty
// cell, so field is called only with a record present.
template <class T, class F>
Column<T> fieldColumn(const char* header, F field) {
  return {QString::fromUtf8(header),
          [field](const std::string&, const T* r) { return r ? fromCp1252(field(*r)) : QString(); }};
}

}  // namespace

ObjectModel* makeObjectModel(model::Project& p, QObject* parent) {
  using model::TPSObj;
  return new ObjectModel(
      p, model::ProjectList::Objects, p.ObjList,
      {nameColumn<TPSObj>(), fieldColumn<TPSObj>("Bezeichnung", [](const TPSObj& o) { return o.ObjDescr; }),
       fieldColumn<TPSObj>("Typ", [](const TPSObj& o) { return o.ObjTyp; })},
      parent);
}

ModuleModel* makeModuleModel(model::Project& p, QObject* parent) {
  using model::TPSModul;
  return new ModuleModel(
      p, model::ProjectList::Modules, p.ModulList,
      {nameColumn<TPSModul>(), fieldColumn<TPSModul>("Bezeichnung", [](const TPSModul& m) { return m.Bez; }),
       fieldColumn<TPSModul>("Typ", [](const TPSModul& m) { return m.ModTyp; })},
      parent);
}

DeviceModel* makeDeviceModel(model::Project& p, QObject* parent) {
  using model::TDevice;
  return new DeviceModel(
      p, model::ProjectList::Devices, p.DevList,
      {nameColumn<TDevice>(), fieldColumn<TDevice>("Bezeichnung", [](const TDevice& d) { return d.DevBez; }),
       fieldColumn<TDevice>("Adresse", [](const TDevice& d) { return d.AdrS; })},
      parent);
}

ViewModel* makeViewModel(model::Project& p, QObject* parent) {
  return new ViewModel(p, model::ProjectList::Views, p.ViewList, {nameColumn<model::TViewInfo>()}, parent);
}

// fhz picks tag, list and address field together: true gives FhzInterfaces, FhzIfList and HdwAddr,
// false gives Interfaces, HdwIfList and IPAdr.
InterfaceModel* makeInterfaceModel(model::Project& p, bool fhz, QObject* parent) {
  using model::THdwInterface;
  return new InterfaceModel(
      p, fhz ? model::ProjectList::FhzInterfaces : model::ProjectList::Interfaces,
      fhz ? p.FhzIfList : p.HdwIfList,
      {nameColumn<THdwInterface>(),
       fieldColumn<THdwInterface>("Bezeichnung", [](const THdwInterface& i) { return i.Descr; }),
       fieldColumn<THdwInterface>("Adresse",
                                  [fhz](const THdwInterface& i) { return fhz ? i.HdwAddr : i.IPAdr; })},
      parent);
}

UserModel* makeUserModel(model::Project& p, QObject* parent) {
  return new UserModel(p, model::ProjectList::Users, p.UserList, {nameColumn<model::TUserData>()}, parent);
}

MacroFilterModel::MacroFilterModel(ObjectModel* objects, QObject* parent)
    : QSortFilterProxyModel(parent), objects_(objects) {
  setSourceModel(objects);
  // The filter tests a row again when the source emits dataChanged for it, so rows come and go as
  // ObjArt changes are reported.
  setDynamicSortFilter(true);
}

// row counts in the filtered list. One out of range maps to an invalid index, whose row of -1
// makes the object model return null.
model::TPSObj* MacroFilterModel::record(int row) const {
  return objects_->record(mapToSource(index(row, 0)).row());
}

bool MacroFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex&) const {
  const model::TPSObj* o = objects_->record(sourceRow);
  return o && o->ObjArt == 'M';
}

}  // namespace qtmodels

/*
 * Puts ready-wired modules into a model::Project so that tests need no files to get them. Both
 * builders hand the module to ModulList, fill its DeviceList and link module, device and object by
 * raw pointers, while DevList receives non-owning references. The returned pointer belongs to the
 * project and is valid only as long as the module stays in it. FakeReferences replaces the user: a
 * test sets its counts and answer, then reads what was asked.
 */
#pragma once
// A project with modules, their devices and bound objects for the module
// manager's tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

namespace hardware::testing {

// Names follow from the module name: "Flur" with two devices gives Flur_D0 and Flur_D1 with the
// objects Flur_O0 and Flur_O1, which the tests use literally.
inline model::TPSModul* addModule(model::Project& p, const std::string& name, const std::string& gateway,
                                  int devices = 1, const std::string& type = "HM-LC-Sw1-FM") {
  auto m = std::make_unique<model::TPSModul>();
  m->Name = name;
  m->ModulP = m.get();
  m->HdwInterf = gateway;
  m->ModTyp = type;
  m->AdrS = "ADR-" + name;
  model::TPSModul* mod = p.ModulList.add(name, std::move(m));
  for (int i = 0; i < devices; ++i) {
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = name + "_D" + std::to_string(i);
    d->OwnP = d.get();
    d->ModulP = mod;
    // The raw pointer stays valid after the move below, because moving a unique_ptr does not move
    // the device.
    p.DevList.addRef(d->DevNam, d.get());
    model::TPSObj* o = model::AddNewObject(p, name + "_O" + std::to_string(i), true, true);
    o->DeviceP = d.get();
    d->ObjP = o;
    mod->DeviceList.push_back(std::move(d));
  }
  return mod;
}

// A module as the import makes it before its definition line: system 6000,
// one device and object per channel address (address + ":" + channel).
inline model::TPSModul* addImportedModule(model::Project& p, int id, const std::string& address,
                                          const std::vector<std::string>& channels) {
  auto owned = std::make_unique<model::TPSModul>();
  // Taken before the module is moved into the list, when owned becomes empty.
  model::TPSModul* m = owned.get();
  m->ModulP = m;
  m->Name = "M" + std::to_string(id) + "_" + address;
  m->SysID = 6000;
  m->ModID = static_cast<std::uint32_t>(id);
  m->AdrS = address;
  m->CntDev = static_cast<std::uint16_t>(channels.size());
  p.ModulList.add(m->Name, std::move(owned));
  for (const std::string& ch : channels) {
    // The running number is the count of devices so far: id 6001 at address "X:1" starts with
    // "M6001_X:1_0", which becomes "M6001_X_1_0" below. The device address keeps its colon.
    std::string name = m->Name + "_" + std::to_string(m->DeviceList.size());
    for (char& c : name)
      if (c == ':' || c == '@') c = '_';
    model::TPSObj* o = model::AddNewObject(p, name, true, false);
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = name;
    d->OwnP = d.get();
    d->ObjP = o;
    d->ModulP = m;
    d->DevID = m->ModID;
    d->SysID = 6000;
    d->AdrS = address + ":" + ch;
    o->DeviceP = d.get();
    p.DevList.addRef(name, d.get());
    m->DeviceList.push_back(std::move(d));
  }
  return m;
}

// References by object name; the user's answer in the references window.
struct FakeReferences : ModuleReferences {
  std::map<std::string, int> counts;
  bool deleteDespite = false;
  std::vector<std::string> shown;
  int countReferences(const std::string& name) override {
    // Looks up without inserting, so a name the test did not list counts as unreferenced.
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
  }
  bool confirmDeleteDespite(const std::string& name, const std::string& caption) override {
    shown.push_back(name + "|" + caption);
    return deleteDespite;
  }
};

}  // namespace hardware::testing

#pragma once
// A project with modules, their devices and bound objects for the module
// manager's tests.
#include <map>
#include <memory>
#include <string>

#include "configurator/hardware/core/ModuleManager.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

namespace hardware::testing {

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
    p.DevList.addRef(d->DevNam, d.get());
    model::TPSObj* o = model::AddNewObject(p, name + "_O" + std::to_string(i), true, true);
    o->DeviceP = d.get();
    d->ObjP = o;
    mod->DeviceList.push_back(std::move(d));
  }
  return mod;
}

// References by object name; the user's answer in the references window.
struct FakeReferences : ModuleReferences {
  std::map<std::string, int> counts;
  bool deleteDespite = false;
  std::vector<std::string> shown;
  int countReferences(const std::string& name) override {
    auto it = counts.find(name);
    return it == counts.end() ? 0 : it->second;
  }
  bool confirmDeleteDespite(const std::string& name, const std::string& caption) override {
    shown.push_back(name + "|" + caption);
    return deleteDespite;
  }
};

}  // namespace hardware::testing

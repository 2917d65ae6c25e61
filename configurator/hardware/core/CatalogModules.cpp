/*
 * Adds a catalogue type to the project as a module. A type with a device file is left entirely to
 * the builder; otherwise the table entry is checked, the user is asked for a name, and the module
 * is filled from its record before the builder adds devices for certain id ranges. Each refusal
 * returns before the project is touched.
 */
#include "configurator/hardware/core/CatalogModules.h"

#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/model/TextHelpers.h"

namespace hardware {

bool MakesDevicesFromDefinitionLine(std::uint32_t id) {
  // All HomeMatic types of the catalogue, the IP actuators (8xxx), the
  // central's status and commands (9xxx) and the thermostats (10xxx) too.
  return (id >= 1000 && id <= 2999) || (id >= 6000 && id <= 10999) || (id >= 14000 && id <= 14999) ||
         (id >= 50100 && id <= 50500);
}

bool AddCatalogModule(model::Project& p, ModuleBuilder& builder, const model::TModulType& type,
                      bool& warningShown, const std::string& gateway) {
  if (!type.Filename.empty()) {
    std::size_t before = p.ModulList.size();
    builder.CreateModuleFromDevFile(1, type.Filename, -1, "");
    // Success is read from the module count, which has to be taken before the builder runs.
    return p.ModulList.size() > before;
  }
  if (type.ModulIdx < 0 || static_cast<std::size_t>(type.ModulIdx) >= p.ModuleCatalog.size()) return false;
  const model::TModuleRec entry = p.ModuleCatalog[static_cast<std::size_t>(type.ModulIdx)];
  if (entry.SysID == model::SysHomeMatic && !warningShown) {
    // Set before the answer is known: after a "no", the next attempt goes on without asking again.
    warningShown = true;
    if (!p.prompt().askYesNo(kManualHomeMaticWarning)) return false;
  }
  std::string name;
  if (!FreeModuleName(p, entry.ModulName, name) || !AskModuleName(p, name)) return false;
  model::TModuleRec rec;
  // The record is looked up by the entry's type name, and its values, not the entry's, fill the
  // module.
  if (!FindModuleRec(p, entry.ModulTyp, rec)) {
    // A module of an unknown type would be an empty shell: nothing is added.
    p.prompt().error("Type not found: " + entry.ModulTyp);
    return false;
  }
  auto owned = std::make_unique<model::TPSModul>();
  model::TPSModul& m = *owned;
  m.ModulP = &m;
  m.Name = name;
  m.ModTyp = rec.ModulTyp;
  m.ModID = rec.ModID;
  m.Bez = rec.ModulBez;
  m.SysID = rec.SysID;
  m.CntDev = static_cast<std::uint16_t>(rec.CntDev);
  m.ResName = rec.ResName;
  m.EditPgm = std::to_string(rec.EditPgm);
  m.AktModus = 1;
  m.AdrTyp = 1;
  m.SyncInfo = 0;
  m.HdwInterf = gateway;
  if (m.ModID == 1001) m.AdrS = NewModuleAddress(p);
  // Ownership passes to the list here; from then on the module is reached through the returned
  // pointer.
  model::TPSModul* added = p.ModulList.add(name, std::move(owned));
  p.markChanged();
  if (MakesDevicesFromDefinitionLine(added->ModID)) builder.CreateModuleDevices(*added, rec);
  return true;
}

}  // namespace hardware

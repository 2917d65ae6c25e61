/*
 * Decides which dialog edits a module, which modules a list shows and which may be deleted, and
 * makes object names fit for use. The dialog follows from a numeric code, taken from the catalogue
 * or, failing that, from the code stored in the module. Deletion asks the references window about
 * the objects bound to a module's devices. The functions work on the project passed in and keep no
 * state of their own.
 */
#include "configurator/hardware/core/ModuleManager.h"

#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/model/Operations.h"

namespace hardware {

namespace {

DialogChoice choice(ModuleDialog d, DialogInit init, int code) {
  return DialogChoice{d, init, code, true};
}

}  // namespace

// The ranges do not overlap, so the order of the tests does not matter. A code in a gap, such as
// 6652 or 6700, gives None but still carries the code and counts as coming from the catalogue.
DialogChoice DialogForEditPgm(int c) {
  using D = ModuleDialog;
  using I = DialogInit;
  if (c >= 2001 && c <= 2201) return choice(D::BinAktorFS20, I::ModulPAndModID, c);
  if (c == 2401) return choice(D::BinSensorFS20, I::ModulPAndModID, c);
  if (c == 2701 || c == 2702 || c == 2750) return choice(D::ASensorFHZ, I::ModulPAndModID, c);
  if (c >= 6001 && c <= 6201) return choice(D::BinAktor, I::ModulPAndModID, c);
  if (c == 6301) return choice(D::BinSensorAktor, I::InitModule, c);
  if (c == 6401) return choice(D::BinSensor, I::ModulPAndModID, c);
  if (c >= 6510 && c <= 6512) return choice(D::MotionDet, I::InitModule, c);
  if (c == 6595) return choice(D::SirenContr, I::InitModule, c);
  if ((c >= 6601 && c <= 6650) || c == 6660) return choice(D::AnalogSensor, I::ModulPAndModID, c);
  if (c == 6651) return choice(D::WeatherModul1, I::InitModule, c);
  if (c == 6801 || c == 6805) return choice(D::IOModul, I::ModulPAndInitModule, c);
  if (c == 6884 || c == 6999) return choice(D::CombiModul, I::InitModule, c);
  if (c == 6995) return choice(D::MultiIOModul, I::ModulPAndInitModule, c);
  return DialogChoice{ModuleDialog::None, DialogInit::ModulPAndModID, c, true};
}

// The text must equal one of the listed codes exactly, so "2001" gives None here although the
// catalogue path knows 2001. The conversion to a number sees only these literals and therefore
// cannot throw.
DialogChoice DialogForStoredCode(std::string_view s) {
  static constexpr std::string_view kCodes[] = {"6001", "6301", "6401", "6651",
                                                "6601", "6652", "6510", "6999"};
  for (std::string_view code : kCodes) {
    if (s != code) continue;
    // 6652 is no code of the catalogue table; it opens the analog sensors' dialog.
    DialogChoice c = DialogForEditPgm(code == "6652" ? 6601 : std::stoi(std::string(code)));
    c.code = 0;
    c.fromCatalog = false;
    return c;
  }
  return DialogChoice{ModuleDialog::None, DialogInit::ModulPAndModID, 0, false};
}

DialogChoice ChooseModuleDialog(const model::Project& p, const model::TPSModul& module) {
  // A catalogue entry settles the matter even when its code leads to no dialog; the stored code is
  // not tried then. The lookup also accepts a shortened type.
  if (const model::TModuleRec* rec = FindModuleRec(p, module.ModTyp)) return DialogForEditPgm(rec->EditPgm);
  return DialogForStoredCode(module.EditPgm);
}

std::vector<model::TPSModul*> ModulesForGateway(const model::Project& p, std::string_view gateway) {
  std::vector<model::TPSModul*> out;
  for (const auto& e : p.ModulList)
    if (e.obj && (gateway.empty() || e.obj->HdwInterf == gateway)) out.push_back(e.obj);
  return out;
}

std::vector<std::string> ModuleMemoLines(const model::Project& p, const model::TPSModul& module) {
  // Compares the whole type, unlike the dialog choice, so a type known only in shortened form
  // shows the module's own description.
  for (const model::TModuleRec& rec : p.ModuleCatalog)
    if (rec.ModulTyp == module.ModTyp) return {module.ModTyp, rec.ModulBez};
  return {module.ModTyp, module.Bez};
}

bool CanDeleteModule(const model::TPSModul& module, ModuleReferences& refs) {
  for (const auto& dev : module.DeviceList) {
    if (!dev || !dev->ObjP) continue;
    const std::string& name = dev->ObjP->ObjNam;
    // The answer for the first object in use holds for the whole module; later devices are not
    // asked about.
    if (refs.countReferences(name) > 0) return refs.confirmDeleteDespite(name, kModuleInUseCaption);
  }
  return true;
}

int DeleteAllModules(model::Project& p, ModuleReferences& refs) {
  if (!p.prompt().askYesNo(kAskDeleteAll)) return -1;
  // Names are gathered first because deleting changes the list being walked. All questions are
  // thus asked while every module still exists.
  std::vector<std::string> names;
  for (const auto& e : p.ModulList)
    if (e.obj && CanDeleteModule(*e.obj, refs)) names.push_back(e.text);
  for (const std::string& name : names) model::DeleteModule(p, name);
  if (!names.empty()) p.markChanged();
  return static_cast<int>(names.size());
}

// The pointers must not be null; ModulesForGateway returns none that are.
void ResetModules(const std::vector<model::TPSModul*>& modules) {
  for (model::TPSModul* m : modules) {
    for (const auto& dev : m->DeviceList)
      if (dev && dev->ObjP) dev->ObjP->EditChanged = false;
    m->Reseted = true;
  }
}

std::string ToggleNoNamesMark(std::string_view caption) {
  // Only one star is removed: "*Import" becomes "Import", and an empty caption becomes "*".
  if (!caption.empty() && caption.front() == '*') return std::string(caption.substr(1));
  return "*" + std::string(caption);
}

void MakeUniqueObjName(const model::Project& p, std::string& name) {
  // A name counts as taken when either a device or an object has it.
  MakeUniqueObjName(
      name, [&](const std::string& n) { return p.DevList.indexOf(n) >= 0 || p.ObjList.indexOf(n) >= 0; });
}

void MakeUniqueObjName(std::string& name, const std::function<bool(const std::string&)>& taken) {
  if (name.size() < 2) name = "Unbenannt";
  // Done before the test, so the lists are asked for the changed spelling: "Lamp 1" is looked up
  // as "Lamp_1".
  for (char& c : name)
    if (c == ' ' || c == ':' || c == '-') c = '_';
  // The first clash appends "002"; later ones overwrite these last three characters, so "Lamp" is
  // followed by "Lamp002" and "Lamp003", not "Lamp002003".
  for (int attempt = 2; taken(name); ++attempt) {
    if (attempt == 2) {
      name += "002";
      continue;
    }
    std::string digits = std::to_string(attempt);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    name.replace(name.size() - 3, 3, digits);
  }
  if (!name.empty() && name.front() >= '0' && name.front() <= '9') name.insert(0, "A");
}

}  // namespace hardware

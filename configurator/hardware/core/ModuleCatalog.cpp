/*
 * Fills the project's module catalogue from table and index files and derives from it the list of
 * module types on offer. Table records go into ModuleCatalog, and the offered ones also become
 * type objects; index files deliver such objects directly. The entries of ModTypeList only point
 * to these objects, which the build object owns, so it has to live as long as the list is used.
 * The look-ups at the end work on the two filled lists and need InitAll to have run.
 */
#include "configurator/hardware/core/ModuleCatalog.h"

#include <filesystem>

#include "configurator/model/Operations.h"
#include "configurator/model/TextHelpers.h"
#include "configurator/model/TypeTables.h"

namespace hardware {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

bool isHmOrHmw(const std::string& t) {
  return startsWith(t, "HM-") || startsWith(t, "HMW-");
}
bool isHmip(const std::string& t) {
  // Ignores case, unlike the test above. No type passes both tests, so the two passes over the
  // same table offer nothing twice.
  return t.size() >= 5 && model::sameTextNoCase(std::string_view(t).substr(0, 5), "HMIP-");
}
bool anyType(const std::string&) {
  return true;
}

bool exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

}  // namespace

void ModuleCatalogBuild::offer(model::Project& p, std::unique_ptr<model::TModulType> type) {
  std::string text;
  text.reserve(type->ModType.size() + 3 + type->Descr.size());
  text.append(type->ModType).append(" - ").append(type->Descr);
  // The raw pointer stays good after the move below, since only the ownership changes hands and
  // the object stays where it is.
  p.ModTypeList.addRef(std::move(text), type.get());
  types_.push_back(std::move(type));
}

void ModuleCatalogBuild::offerTable(model::Project& p, int sysId, bool (*accept)(const std::string&)) {
  for (std::size_t i = 0; i < p.ModuleCatalog.size(); ++i) {
    const model::TModuleRec& rec = p.ModuleCatalog[i];
    if (rec.SysID != sysId || !accept(rec.ModulTyp) || rec.ModulBez == "Dummy") continue;
    auto type = std::make_unique<model::TModulType>();
    type->System = std::to_string(rec.SysID);
    // The record's position in ModuleCatalog, so records must not be reordered or removed while
    // the offered types are in use.
    type->ModulIdx = static_cast<int>(i);
    type->PictName = rec.ResName;
    type->ModType = rec.ModulTyp;
    type->Descr = rec.ModulBez;
    offer(p, std::move(type));
  }
}

void ModuleCatalogBuild::offerFrom(model::Project& p, ModulTypes&& types) {
  for (auto& t : types) offer(p, std::move(t));
}

std::vector<std::string> ModuleCatalogBuild::InitAll(model::Project& p) {
  CatalogMessages messages;
  std::vector<std::string> selector = InitAll(p, messages);
  messages.flush(p.prompt());
  return selector;
}

std::vector<std::string> ModuleCatalogBuild::InitAll(model::Project& p, CatalogMessages& messages) {
  const std::string& folder = p.ProgramFolder;
  const std::string devices = folder + "/Devices/";
  // The list goes before types_, because its entries point to the objects freed there.
  p.ModTypeList.clear();
  p.ModuleCatalog.clear();
  types_.clear();
  std::vector<std::string> selector{kSystemAll};

  LoadModuleListFile(folder, "MOD6000.KVR", p.ModuleCatalog, messages);
  selector.emplace_back(kSystemHomeMatic);
  offerTable(p, 6000, isHmOrHmw);
  offerTable(p, 6000, isHmip);
  bool shelly = false;
  for (const char* index : {"MOD6001.FIL", "MOD20000.FIL"}) {
    if (!exists(devices + index)) continue;
    // The file's presence alone decides this, even if it yields no types.
    shelly = shelly || std::string_view(index) == "MOD20000.FIL";
    ModulTypes read;
    LoadModuleIndexFile(devices + index, folder, read, messages);
    offerFrom(p, std::move(read));
  }
  LoadModuleListFile(folder, "MOD2000.KVR", p.ModuleCatalog, messages);
  selector.emplace_back(kSystemFhz);
  offerTable(p, 2000, anyType);
  if (exists(folder + "/MOD1000.KVR")) LoadModuleListFile(folder, "MOD1000.KVR", p.ModuleCatalog, messages);
  for (const char* index : {"MOD5000.FIL", "MOD1000.FIL"}) {
    if (!exists(devices + index)) continue;
    ModulTypes read;
    LoadModuleIndexFile(devices + index, folder, read, messages);
    offerFrom(p, std::move(read));
  }
  // No offerTable follows, so these records serve look-ups by type without being offered from
  // here.
  if (exists(folder + "/MODEXT.KVR")) LoadModuleListFile(folder, "MODEXT.KVR", p.ModuleCatalog, messages);
  if (shelly) selector.emplace_back(kSystemShelly);

  model::FillTypStdList(p);
  model::InitTypeLists(p);
  model::ClearProjectLists(p);
  return selector;
}

const model::TModuleRec* FindModuleRec(const model::Project& p, std::string_view modType) {
  auto exact = [&](std::string_view t) -> const model::TModuleRec* {
    for (const model::TModuleRec& rec : p.ModuleCatalog)
      if (rec.ModulTyp == t) return &rec;
    return nullptr;
  };
  if (const model::TModuleRec* rec = exact(modType)) return rec;
  // Without an exact match, up to three characters are cut from the end, stopping once a dash is
  // cut. "HM-AB-CD" is thus looked up as "HM-AB", while "HM-AB-CDE" finds nothing because its dash
  // is the fourth from the end. The rest must still hold a dash, so "HM-AB" is not reduced to
  // "HM".
  std::string_view rest = modType;
  bool cutDash = false;
  for (int i = 0; i < 3 && !rest.empty() && !cutDash; ++i) {
    cutDash = rest.back() == '-';
    rest.remove_suffix(1);
  }
  if (!cutDash || rest.find('-') == std::string_view::npos) return nullptr;
  return exact(rest);
}

bool FindModuleRec(const model::Project& p, std::string_view modType, model::TModuleRec& rec) {
  const model::TModuleRec* found = FindModuleRec(p, modType);
  // Without a match the caller's record keeps its content.
  if (found) rec = *found;
  return found != nullptr;
}

std::vector<int> FillModulTypeList(const model::Project& p, std::string_view systemText) {
  std::string upper = model::UpperText(systemText);
  std::string filter = upper == "HOMEMATIC" ? "6000"
                       : upper == "FHZ2000" ? "2000"
                       : upper == "SHELLY"  ? "20000"
                                            : "";
  std::vector<int> shown;
  for (std::size_t i = 0; i < p.ModTypeList.size(); ++i) {
    const auto& entry = p.ModTypeList[i];
    // With no known system chosen, everything but types starting with "ZEL" is shown; with one
    // chosen, entries without a type object drop out.
    bool take = filter.empty() ? !startsWith(entry.text, "ZEL") : entry.obj && entry.obj->System == filter;
    if (take) shown.push_back(static_cast<int>(i));
  }
  return shown;
}

}  // namespace hardware

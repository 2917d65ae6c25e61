#pragma once
// The catalogue of module types, built once at start from the module list
// files and index files of the program folder: the project's ModuleCatalog
// table, its ModTypeList of offered types and TypStdList.
#include <string>
#include <string_view>
#include <vector>

#include "configurator/hardware/core/ModuleListFile.h"
#include "configurator/model/Project.h"

namespace hardware {

inline constexpr const char* kSystemAll = "Alle";
inline constexpr const char* kSystemHomeMatic = "HomeMatic";
inline constexpr const char* kSystemFhz = "FHZ2000";
// Offered when the Shelly index file "Devices/MOD20000.FIL" is there.
inline constexpr const char* kSystemShelly = "Shelly";

// Owns the offered types the project's ModTypeList refers to; outlives the
// list's use (the module manager keeps it for the program run).
class ModuleCatalogBuild {
 public:
  // Builds the catalogue from p.ProgramFolder. The entries of the system
  // selector are returned; the collected messages are shown in one box
  // through p.prompt().
  std::vector<std::string> InitAll(model::Project& p);
  // The same with the messages left to the caller.
  std::vector<std::string> InitAll(model::Project& p, CatalogMessages& messages);

 private:
  void offer(model::Project& p, std::unique_ptr<model::TModulType> type);
  void offerTable(model::Project& p, int sysId, bool (*accept)(const std::string& modulTyp));
  void offerFrom(model::Project& p, ModulTypes&& types);

  ModulTypes types_;
};

// Exact type first; else up to three characters cut from the end until a
// "-" went, and the rest (which must still hold a "-") exactly.
bool FindModuleRec(const model::Project& p, std::string_view modType, model::TModuleRec& rec);
const model::TModuleRec* FindModuleRec(const model::Project& p, std::string_view modType);

// Indices into ModTypeList the left list shows for the selector's text:
// "HomeMatic" the types of system 6000, "FHZ2000" those of 2000, "Shelly"
// those of 20000, anything else all but those whose text begins with "ZEL".
std::vector<int> FillModulTypeList(const model::Project& p, std::string_view systemText);

}  // namespace hardware

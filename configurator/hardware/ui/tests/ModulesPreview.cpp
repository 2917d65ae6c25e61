// Test launcher: "Hardware-Module" over a small project of its own, with the
// catalogue from the program folder (argument 1, default the build's).
#include <memory>

#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/ProgramSetup.h"

namespace {

// Fills a project with five modules on two gateways and shows the manager over it. Gateways and
// modules enter the project after the window's InitAll, so RefreshBox must run before the window
// is shown. A module refers to its gateway by name only, so the strings given to addModule have to
// match those in the gateway list.
struct NoReferences : hardware::ModuleReferences {
  int countReferences(const std::string&) override { return 0; }
  bool confirmDeleteDespite(const std::string&, const std::string&) override { return false; }
};

void addModule(model::Project& p, const std::string& name, const std::string& type,
               const std::string& gateway, const std::string& address) {
  auto m = std::make_unique<model::TPSModul>();
  m->Name = name;
  m->ModulP = m.get();
  m->ModTyp = type;
  m->HdwInterf = gateway;
  m->AdrS = address;
  // A type the catalogue lacks gives null; the module is still added, with ResName, Bez and ModID
  // left at their defaults.
  if (const model::TModuleRec* rec = hardware::FindModuleRec(p, type)) {
    m->ResName = rec->ResName;
    m->Bez = rec->ModulBez;
    m->ModID = rec->ModID;
  }
  // The move empties m, so every field has to be set before this line.
  p.ModulList.add(name, std::move(m));
}

}  // namespace

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("ModulesPreview"),
                                     QStringLiteral("Hardware-Module"));
  // A start that is not the first instance ends here with code 0, before any project is built.
  if (!program.isFirst()) return 0;
  model::Project p;
  p.setPrompt(&program.port());
  p.SystemList = "HM;FHZ;";
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = argc > 1 ? argv[1] : ORV_BIN_DIR;
  NoReferences refs;
  hardware::TModulAuswF window(p, refs);
  window.InitAll();
  for (const char* gw : {"CCU-Wohnhaus", "Gateway-Garage"})
    p.HdwIfList.add(gw, std::make_unique<model::THdwInterface>());
  addModule(p, "Licht_Kueche", "HM-LC-Sw1-FM", "CCU-Wohnhaus", "LEQ0123456");
  addModule(p, "Rollladen_Wohnzimmer", "HM-LC-Bl1-FM", "CCU-Wohnhaus", "LEQ0234567");
  addModule(p, "Bewegung_Flur", "HM-Sen-MDIR-WM55", "CCU-Wohnhaus", "LEQ0345678");
  addModule(p, "Wetterstation", "HM-WDS100-C6-O", "Gateway-Garage", "LEQ0456789");
  addModule(p, "Steckdose_Garage", "FS20-ST", "Gateway-Garage", "1111 2222-11");
  window.RefreshBox();
  program.setMainWindow(&window);
  window.show();
  return program.exec();
}

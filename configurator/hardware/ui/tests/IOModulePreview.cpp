// Test launcher: "Hardware-Module" over a small project with one I/O
// module, whose dialog it opens through the manager's "Bearbeiten" (the
// catalogue from the program folder, argument 1, default the build's).
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "configurator/hardware/core/ModuleCatalog.h"
#include "configurator/hardware/ui/IOModuleDialogs.h"
#include "configurator/hardware/ui/TModulAuswF.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/ProgramSetup.h"

namespace {

// Puts one module with five channels into a project held by main, lists it in the module manager
// and then presses the edit button from the event loop. main loads the type tables and sets the
// program folder before the window's InitAll, and registers the dialogs on a context tied to the
// same project. The module is added after InitAll, so RefreshBox has to follow. The references
// stub reports zero uses and answers no when asked to delete in spite of uses.
struct NoReferences : hardware::ModuleReferences {
  int countReferences(const std::string&) override { return 0; }
  bool confirmDeleteDespite(const std::string&, const std::string&) override { return false; }
};

void addIOModule(model::Project& p, const std::string& name, const std::string& address) {
  auto owned = std::make_unique<model::TPSModul>();
  // The raw pointer stays usable after the list takes ownership, because moving a unique_ptr
  // leaves the object where it is.
  model::TPSModul* m = owned.get();
  m->Name = name;
  m->ModulP = m;
  m->ModTyp = "HMW-IO-12-FM";
  m->AdrS = address;
  m->SysID = model::SysHomeMatic;
  if (const model::TModuleRec* rec = hardware::FindModuleRec(p, m->ModTyp)) {
    m->ResName = rec->ResName;
    m->Bez = rec->ModulBez;
    m->ModID = rec->ModID;
  }
  p.ModulList.add(name, std::move(owned));
  const char* channels[] = {"Taster_Flur", "Licht_Flur", "Taster_Keller", "Licht_Keller", "Pumpe"};
  for (int i = 0; i < 5; ++i) {
    model::TPSObj* o = model::AddNewObject(p, channels[i], true, false);
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = channels[i];
    d->OwnP = d.get();
    d->ObjP = o;
    d->ModulP = m;
    d->SysID = model::SysHomeMatic;
    d->DevID = m->ModID;
    // Channel numbers count from 1, so index 0 gives "MEQ0123456:1" and index 4 gives
    // "MEQ0123456:5".
    d->AdrS = address + ":" + std::to_string(i + 1);
    d->HdwTyp = o->HdwTyp = i % 2 == 0 ? 2 : 1;
    o->DeviceP = d.get();
    // The list entry must be made before the move below, which leaves d empty.
    p.DevList.addRef(d->DevNam, d.get());
    m->DeviceList.push_back(std::move(d));
  }
}

}  // namespace

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("IOModulePreview"),
                                     QStringLiteral("Hardware-Module"));
  if (!program.isFirst()) return 0;
  model::Project p;
  p.setPrompt(&program.port());
  p.SystemList = "HM;FHZ;";
  model::LoadBuiltInTypes(p);
  p.ProgramFolder = argc > 1 ? argv[1] : ORV_BIN_DIR;
  hardware::ModuleDialogContext ctx(p, program.port());
  hardware::RegisterIOModuleDialogs(hardware::ModuleDialogs::program(), ctx);
  NoReferences refs;
  hardware::TModulAuswF window(p, refs);
  window.InitAll();
  addIOModule(p, "IO_Keller", "MEQ0123456");
  window.RefreshBox();
  program.setMainWindow(&window);
  window.show();
  // The zero timer fires only once exec runs the loop, so the click comes after the window is
  // shown.
  QTimer::singleShot(0, &window, [&window] { window.findChild<QPushButton*>("EditModulBtn")->click(); });
  return program.exec();
}

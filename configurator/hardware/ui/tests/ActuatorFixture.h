#pragma once
// An actuator module in a project and the dialog context of the module
// dialogs' window tests.
#include <memory>
#include <string>

#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/hardware/ui/ModuleDialogContext.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"
#include "platform/qt/testing/WindowFixture.h"

namespace hardware::testing {

class ActuatorFixture : public platform::qt::harness::WindowFixture {
 protected:
  void SetUp() override {
    WindowFixture::SetUp();
    model::LoadBuiltInTypes(p);
    model::InitWeekdayList(p);
    p.setPrompt(&port);
  }
  // A module of system sys whose channels are switches ("aus", "ein").
  model::TPSModul* module(int id, const std::string& address, const std::vector<std::string>& channels,
                          int sys = model::SysHomeMatic) {
    model::TPSModul* m = addImportedModule(p, id, address, channels);
    m->SysID = static_cast<std::uint16_t>(sys);
    for (auto& d : m->DeviceList) {
      d->SysID = sys;
      model::TPSObj& o = *d->ObjP;
      o.ObjArt = 'U';
      o.HdwTyp = 1;
      o.TypInfo = "1Z:aus;2Z:ein";
      o.ValCode = 2;
    }
    return m;
  }
  void addFhz(const std::string& name, const std::string& addr, int kind) {
    auto f = std::make_unique<model::THdwInterface>();
    f->Name = name;
    f->HdwAddr = addr;
    f->IType = kind;
    p.FhzIfList.add(name, std::move(f));
  }
  // The dialog made, prepared as the module manager does and shown.
  template <class Dialog>
  void show(std::unique_ptr<Dialog>& dialog, model::TPSModul* m, int minChannel = -1, int maxChannel = -1) {
    dialog = std::make_unique<Dialog>(ctx);
    dialog->ModulP = m;
    dialog->MinChannel = minChannel;
    dialog->MaxChannel = maxChannel;
    dialog->Init(0, m->ModID);
    dialog->show();
    window = dialog.get();
    platform::qt::harness::processEvents();
  }
  model::TPSObj& obj(model::TPSModul* m, int i) { return *m->DeviceList[static_cast<std::size_t>(i)]->ObjP; }

  model::Project p;
  ModuleDialogContext ctx{p, port};
};

}  // namespace hardware::testing

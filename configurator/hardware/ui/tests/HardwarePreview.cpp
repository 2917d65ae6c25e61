// Test launcher: "Hardware   -   Zentrale und Gateways" on its "FHZ" page,
// the engine on this PC, over the library and the FHZ programs of the
// program folder (argument 1, default the build's), with two FHZ 2000
// interfaces and one on a COM port.
#include <QTabWidget>
#include <memory>

#include "configurator/hardware/VelmLib.h"
#include "configurator/hardware/ui/HdwPcParts.h"
#include "configurator/hardware/ui/THdwInterfacesF.h"
#include "platform/qt/ProgramSetup.h"

namespace {

void addFhz(model::Project& p, const std::string& name, int iType, const std::string& address) {
  auto f = std::make_unique<model::THdwInterface>();
  f->Name = name;
  f->IType = iType;
  f->SysID = model::SysFHZ;
  f->HdwAddr = address;
  f->IPPort = iType == model::FhzKindLan ? 12000 : 12001;
  p.FhzIfList.add(name, std::move(f));
}

}  // namespace

int main(int argc, char** argv) {
  platform::qt::ProgramSetup program(argc, argv, QStringLiteral("HardwarePreview"),
                                     QStringLiteral("Hardware   -   Zentrale und Gateways"));
  if (!program.isFirst()) return 0;
  model::Project p;
  p.setPrompt(&program.port());
  p.SystemList = "HM;FHZ;";
  p.ProgramFolder = argc > 1 ? argv[1] : ORV_BIN_DIR;
  model::TEinstData& e = p.Einst;
  e.CentTypeName = "PC";
  e.IPTaskR = e.IPAdrOwn = "127.0.0.1";
  e.PortTaskR = 2110;
  e.PortOwn = 3101;
  e.ComPort = "COM5";
  addFhz(p, "FHZ-Keller", model::FhzKindLan, "SER1");
  addFhz(p, "FHZ-Garage", model::FhzKindLan, "SER2");
  addFhz(p, "FHZ-USB", model::FhzKindPC, "COM5");
  hardware::VelmLib lib;
  lib.load(p.ProgramFolder + "/", program.port());
  hardware::HdwPcParts parts(p, program.port(), lib, nullptr);
  hardware::THdwInterfacesF window(p, program.port(), lib, &parts);
  window.setLocalAddresses([] { return std::vector<std::string>{"127.0.0.1"}; });
  program.setMainWindow(&window);
  window.show();
  window.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentWidget(parts.fhzPage());
  return program.exec();
}

// A definition line on arbitrary text switching the channels of an
// input/output module to either kind, and a multi-I/O channel's kinds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "configurator/hardware/core/IOModuleChannels.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/model/DeviceFiles.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

// One project serves all runs, so the module added here has to be cleared from its lists before
// returning.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    return project;
  }();
  std::string line(reinterpret_cast<const char*>(data), size);
  model::TPSModul* m = hardware::testing::addImportedModule(*p, 6801, "IO", {"1", "2"});
  // Three passes take each channel to the actuator kind, away from it and back, each starting from
  // what the previous pass left in the device.
  for (bool actuator : {true, false, true})
    for (auto& d : m->DeviceList) hardware::SwitchIOChannelKindByLine(*p, *d, line, actuator);
  hardware::IOChannelTexts(*m);
  // The same devices are now read under another ModID, still holding the results of the switching
  // above.
  m->ModID = 6065;
  for (const hardware::MultiIOEntry& e : hardware::MultiIOChannels(*m)) {
    // Position 0 is valid even for an empty line, so substr cannot throw; shorter input is simply
    // taken whole.
    e.device->HdwPoss = line.substr(0, 8);
    for (const hardware::MultiIOKind& k : hardware::MultiIOChoices(*e.device)) {
      e.device->HdwDetail = k.letter;
      model::ApplyDeviceLine(*p, *e.device, line);
      hardware::MultiIOChannelText(*e.device);
    }
  }
  model::ClearProjectLists(*p);
  return 0;
}

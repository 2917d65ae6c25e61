// A device definition line on arbitrary text, applied to imported channels
// of every form of field 2 and to the devices of a catalogue module.
#include <cstddef>
#include <cstdint>
#include <string>

#include "configurator/hardware/core/DefinitionLines.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/hardware/core/tests/ModuleFixture.h"
#include "configurator/model/DeviceFiles.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    return project;
  }();
  std::string line(reinterpret_cast<const char*>(data), size);
  hardware::ModuleBuilder b(*p);
  for (std::uint32_t id : {6100u, 6512u, 6595u, 6901u, 6316u}) {
    // "@" addresses send and count their channels from 17.
    std::string address = (id == 6595 ? "S" : "@A") + std::to_string(id);
    hardware::testing::addImportedModule(*p, static_cast<int>(id), address, {"0", "1", "0", "1", "2"});
    b.LastDevice = id;
    b.LastDeviceData = line;
    b.ApplyCentChannelDef("[ADDRESS:\"" + address + (id == 6595 ? ":0" : ":1") + "\",DIRECTION:1]", "");
  }
  model::TPSModul* m = hardware::testing::addImportedModule(*p, 6884, "B", {"1", "2"});
  for (auto& d : m->DeviceList) {
    hardware::ChannelSegment s = hardware::FindSegment(line, line, "1", "1;x;", false);
    model::ApplyDeviceFields(*p, *d, s.found ? s.line : line, model::DeviceLineVariant::Manual);
    model::ApplyDeviceLine(*p, *d, line);
  }
  model::ClearProjectLists(*p);
  return 0;
}

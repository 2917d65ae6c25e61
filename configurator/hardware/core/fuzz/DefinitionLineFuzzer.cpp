// A device definition line on arbitrary text, applied to imported channels
// of every spec form and to the devices of a catalogue module.
#include <cstddef>
#include <cstdint>
#include <string>

#include "configurator/hardware/core/DefinitionLines.h"
#include "configurator/hardware/core/ModuleBuilder.h"
#include "configurator/model/DeviceFiles.h"
#include "configurator/model/Operations.h"
#include "configurator/model/TypeTables.h"

namespace {

model::TPSModul* channelModule(model::Project& p, std::uint32_t id, const std::string& address) {
  auto owned = std::make_unique<model::TPSModul>();
  model::TPSModul* m = owned.get();
  m->ModulP = m;
  m->Name = "M" + std::to_string(id);
  m->SysID = 6000;
  m->ModID = id;
  m->CntDev = 2;
  p.ModulList.add(m->Name, std::move(owned));
  for (const char* ch : {"1", "0", "1"}) {
    std::string name = m->Name + "_" + std::to_string(m->DeviceList.size());
    model::TPSObj* o = model::AddNewObject(p, name, true, false);
    auto d = std::make_unique<model::TDevice>();
    d->DevNam = name;
    d->OwnP = d.get();
    d->ObjP = o;
    d->ModulP = m;
    d->DevID = id;
    d->AdrS = address + ":" + ch;
    o->DeviceP = d.get();
    p.DevList.addRef(name, d.get());
    m->DeviceList.push_back(std::move(d));
  }
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static model::Project* p = [] {
    auto* project = new model::Project;
    model::LoadBuiltInTypes(*project);
    return project;
  }();
  std::string line(reinterpret_cast<const char*>(data), size);
  hardware::ModuleBuilder b(*p);
  for (std::uint32_t id : {6100u, 6512u, 6595u, 6901u, 6316u}) {
    channelModule(*p, id, id == 6595 ? "A" : "@A");
    b.LastDevice = id;
    b.LastDeviceData = line;
    b.ApplyCentChannelDef(id == 6595 ? "[ADDRESS:\"A:0\",DIRECTION:1]" : "[ADDRESS:\"@A:1\",DIRECTION:1]",
                          "");
  }
  model::TPSModul* m = channelModule(*p, 6884, "B");
  for (auto& d : m->DeviceList) {
    hardware::ChannelSegment s = hardware::FindSegment(line, line, "1", "1;x;", false);
    model::ApplyDeviceFields(*p, *d, s.found ? s.line : line, model::DeviceLineVariant::Manual);
    model::ApplyDeviceLine(*p, *d, line);
  }
  model::ClearProjectLists(*p);
  return 0;
}

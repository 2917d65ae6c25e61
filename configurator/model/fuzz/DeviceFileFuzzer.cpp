// The device definition file reader and the channel block rules.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "configurator/model/DeviceFiles.h"
#include "configurator/model/TypeTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  model::Project p;
  // Must be set before the tables load, since it decides whether the HM and FHZ additions are
  // read.
  p.SystemList = "HM;FHZ;";
  model::LoadBuiltInTypes(p);
  for (char channel : {'A', 'B'}) {
    // A new object and device per channel keep the result for 'A' from influencing 'B'.
    model::TPSObj obj;
    model::TDevice dev;
    dev.ObjP = &obj;
    dev.HdwDetail = channel;
    std::string line = model::FindDeviceLineInBytes(p, bytes, "6010");
    model::ApplyDeviceLine(p, dev, line);
  }
  return 0;
}

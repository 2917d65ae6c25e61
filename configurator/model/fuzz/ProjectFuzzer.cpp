// The project source loader on arbitrary bytes, in both modes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "configurator/model/ProjectLoader.h"
#include "configurator/model/TypeTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool multi : {false, true}) {
    model::Project p;
    p.SystemList = "HM;FHZ;";
    model::LoadBuiltInTypes(p);
    p.Einst.MultiProjMode = multi;
    model::LoadProjectBytes(p, bytes, "fuzz.SPG");
    model::LoadProjectBytes(p, bytes, "fuzz.SPG");  // a second time: the import path
  }
  return 0;
}

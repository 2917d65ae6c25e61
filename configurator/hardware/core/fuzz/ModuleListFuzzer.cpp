// The module list file reader and the index/device-type readers on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "configurator/hardware/core/ModuleListFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  hardware::CatalogMessages messages;
  std::vector<model::TModuleRec> table;
  hardware::LoadModuleListBytes(bytes, "fuzz.KVR", table, messages);
  model::TModulType type;
  hardware::ReadDeviceTypeBytes(bytes, "", "", "fuzz.dev", type);
  (void)messages.boxText();
  return 0;
}

// The global data file reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "configurator/model/GlobalDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  model::Project p;
  model::ReadGlobalData(p, std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

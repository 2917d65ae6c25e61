// Reads any bytes as "bidcos.conf"; the written form must read back to
// itself, so no value read can break a line of the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "radioconf/core/ConfigReader.h"
#include "radioconf/core/ConfigWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  radioconf::ServiceConfig first;
  radioconf::readServiceConfig(std::string_view(reinterpret_cast<const char*>(data), size), first);
  if (!radioconf::isStorable(first)) std::abort();
  const std::string written = radioconf::writeServiceConfig(first);
  radioconf::ServiceConfig second;
  radioconf::readServiceConfig(written, second);
  if (radioconf::writeServiceConfig(second) != written) std::abort();
  return 0;
}

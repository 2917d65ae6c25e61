// The readers of Hue bridge and Lightify gateway replies on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "configurator/hardware/core/LightGateways.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const hardware::LightifyLight& light : hardware::LightifyLights(bytes)) (void)light.name.size();
  std::string body;
  if (hardware::HttpBody(bytes, body, 1024)) {
    (void)hardware::QuotedKeyValue(body, "description");
    (void)hardware::QuotedKeyValue(body, "username");
  }
  return 0;
}

// The JSON scanners on arbitrary text: the first line is the key path, the
// rest the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "configurator/hardware/core/JsonScan.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t nl = bytes.find('\n');
  std::string_view path = bytes.substr(0, nl == std::string_view::npos ? 0 : nl);
  std::string_view text = nl == std::string_view::npos ? bytes : bytes.substr(nl + 1);
  (void)hardware::JsonPathValue(text, path);
  (void)hardware::JsonBareKeyValue(text, path);
  for (int n = 0; n <= 4; ++n) (void)hardware::JsonArrayItem(text, n);
  return 0;
}

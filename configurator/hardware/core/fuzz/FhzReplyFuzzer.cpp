// The reader of the FHZ programs' "getValue" replies on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "configurator/hardware/core/FhzPrograms.h"
#include "configurator/model/TextHelpers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  (void)model::ParseInt(hardware::FhzReplyField(bytes));
  return 0;
}

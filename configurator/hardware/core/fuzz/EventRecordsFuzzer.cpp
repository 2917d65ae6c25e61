// The pending events' records (as the library fetched them) on arbitrary
// text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "configurator/hardware/core/LearnWait.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const hardware::EventRecord& r : hardware::ReadEventRecords(text))
    if (r.address.size() > text.size() || r.key.size() > text.size()) __builtin_trap();
  return 0;
}

#pragma once
// The registers of FHT radiator thermostats that both FHZ programs decode:
// single values, and the pairs (0x3F then 0x40, 0x42 then 0x43) whose second
// half counts only within a second of the first, from the same device.
#include <cstdint>
#include <string>

#include "links/fhz2000/FhzEvents.h"

namespace links::fhz {

class FhtDecoder {
 public:
  static constexpr std::int64_t kPairWindowMs = 1000;

  // Every register but 0x00, whose valve position each program reads from
  // its own status rule. Remembers the line's time and device address.
  void decode(const std::string& address, int reg, int value, std::int64_t nowMs, FhzEvents& out);

 private:
  int pendingHigh_ = 0;
  int pendingLow_ = 0;
  std::int64_t lastMs_ = 0;
  std::string lastAddress_;
  bool seen_ = false;
};

}  // namespace links::fhz

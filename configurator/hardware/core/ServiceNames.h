#pragma once

namespace hardware {

// The BidCoS service of this PC, as the service manager knows it.
inline constexpr const char* kBidCosService = "BidCos-Service";

}  // namespace hardware

#pragma once
// The seven heating profiles of the installation (settings' HeatProfs):
// per profile "AUS" value "/" "EIN" value ";", values such as "-0,3",
// "0,0", "+0,2" or empty.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hardware {

inline constexpr int kHeatProfileCount = 7;

struct HeatProfile {
  std::string aus, ein;
};
using HeatProfiles = std::array<HeatProfile, kHeatProfileCount>;

// " ", then "-3,0" ... "-0,1", "0,0", "+0,1" ... "+3,0" (62 texts).
std::vector<std::string> TempDiffTexts();
HeatProfiles ParseHeatProfs(std::string_view text);
// A value of a single blank is stored empty.
std::string FormatHeatProfs(const HeatProfiles& profiles);

}  // namespace hardware

/*
 * Converts between the stored heating profile string and a fixed array of AUS/EIN pairs, and
 * supplies the difference texts to choose from. Parsing splits at ";" and then at "/"; formatting
 * joins in the same order.
 */
#include "configurator/hardware/core/HeatProfiles.h"

#include <cstdlib>

namespace hardware {
namespace {

// Field n (from 1) of text at sep; empty when missing.
std::string field(std::string_view text, int n, char sep) {
  for (int i = 1; i < n; ++i) {
    const std::size_t at = text.find(sep);
    if (at == std::string_view::npos) return {};
    text.remove_prefix(at + 1);
  }
  return std::string(text.substr(0, text.find(sep)));
}

}  // namespace

std::vector<std::string> TempDiffTexts() {
  std::vector<std::string> out{" "};
  for (int tenths = -30; tenths <= 30; ++tenths) {
    // The sign is handled apart because -3 / 10 is 0 and would lose it: -3 becomes "-" + "0" + ","
    // + "3".
    const int a = std::abs(tenths);
    const std::string sign = tenths < 0 ? "-" : tenths > 0 ? "+" : "";
    out.push_back(sign + std::to_string(a / 10) + "," + std::to_string(a % 10));
  }
  return out;
}

HeatProfiles ParseHeatProfs(std::string_view text) {
  HeatProfiles out;
  for (int r = 0; r < kHeatProfileCount; ++r) {
    // A missing entry comes back empty, so a short text leaves the remaining profiles empty.
    const std::string entry = field(text, r + 1, ';');
    if (entry == "/") continue;
    out[static_cast<std::size_t>(r)] = {field(entry, 1, '/'), field(entry, 2, '/')};
  }
  return out;
}

std::string FormatHeatProfs(const HeatProfiles& profiles) {
  // The blank is the first text of TempDiffTexts and means no value; seven unset profiles give
  // "/;/;/;/;/;/;/;".
  auto value = [](const std::string& v) { return v == " " ? std::string() : v; };
  std::string out;
  for (const HeatProfile& p : profiles) out += value(p.aus) + "/" + value(p.ein) + ";";
  return out;
}

}  // namespace hardware

#pragma once
// The connection settings of the hardware window: the central-unit types
// and what each sets, and the checks of the port and thermostat fields.
#include <optional>
#include <string>
#include <vector>

#include "configurator/model/Records.h"

namespace hardware {

inline constexpr const char* kInvalidPort = "Ung\xFCltige Portangabe";
inline constexpr const char* kInvalidNumber = "Ung\xFCltiges Zahlenformat";
inline constexpr const char* kPcTypeName = "PC";
inline constexpr const char* kDefaultCentralType = "CCU2";
// Types of the form before "TK-Box" and "k-varenta" are put in front.
inline constexpr int kFormCentralTypeCount = 4;

struct CentralType {
  const char* name;
  bool engineOnCentral;
  const char* pathPreset;  // nullptr: the data folder
  bool pathsEnabled;
};
// The types in list order; "PC" last.
const std::vector<CentralType>& CentralTypes();
// The row of a type; an unknown text gives the "CCU2" row.
const CentralType& CentralTypeOf(const std::string& name);
std::string CentralPathPreset(const CentralType& type, const model::TEinstData& settings);

// A whole decimal number (blanks around allowed).
std::optional<int> ParseInteger(const std::string& text);
// A decimal number with "," or "." before the fraction.
std::optional<double> ParseDecimal(const std::string& text);
// One decimal, "," before it ("21,5").
std::string FormatOneDecimal(double value);

}  // namespace hardware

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
// The thermostat's longest manual temperature, in minutes (a day).
inline constexpr int kMaxManualTempMinutes = 1440;
// The fault box of a thermostat field: the text above and the field's name
// ("Ung\xFCltiges Zahlenformat: maximale Temperatur"); for the duration also
// its range.
std::string InvalidNumberText(const std::string& field, bool duration);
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

// The engine's address ("IPTaskR") the connection fields give: the test
// field when it is shown and differs from the central's field, else the
// central's field. With the engine on this PC, a central's field naming
// another host than this PC's own address is the central's address only:
// the engine stays on the own address (127.0.0.1 when none is checked), so
// that it registers at the central typed, not at its own ports.
std::string EngineAddressOf(const std::string& centralField, const std::string& testField, bool testShown,
                            bool engineOnThisPc, const std::string& ownAddress);

// A whole decimal number (blanks around allowed).
std::optional<int> ParseInteger(const std::string& text);
// A decimal number with "," or "." before the fraction.
std::optional<double> ParseDecimal(const std::string& text);
// One decimal, "," before it ("21,5").
std::string FormatOneDecimal(double value);

}  // namespace hardware

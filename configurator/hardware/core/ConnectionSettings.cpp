/*
 * Holds the table of central-unit types and the rules that turn connection and thermostat fields
 * into usable values. Lookups in the table fall back to a fixed row, and the number parsers answer
 * an empty optional for bad input, so the caller decides how to report it. Nothing here keeps
 * state beyond the constant table.
 */
#include "configurator/hardware/core/ConnectionSettings.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "configurator/model/TextHelpers.h"

namespace hardware {

const std::vector<CentralType>& CentralTypes() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid.
  static const std::vector<CentralType> types{
      {"TK-Box", true, "/var/datadisk/", false}, {"k-varenta", true, "/media/pi/", true},
      {"CCU1", true, "/var/datadisk/", false},   {"CCU2", true, "/media/sd-mmcblk0/", true},
      {"CCU3/RM", true, "/media/usb0/", true},   {kPcTypeName, false, nullptr, true},
  };
  return types;
}

const CentralType& CentralTypeOf(const std::string& name) {
  for (const CentralType& t : CentralTypes())
    if (name == t.name) return t;
  // The fallback is found by position: index 3 is "CCU2". Inserting or moving rows before it
  // changes what unknown names get.
  return CentralTypes()[3];
}

std::string CentralPathPreset(const CentralType& type, const model::TEinstData& settings) {
  return type.pathPreset ? type.pathPreset : settings.SysLibDAT;
}

std::string InvalidNumberText(const std::string& field, bool duration) {
  std::string text = std::string(kInvalidNumber) + ": " + field;
  if (duration) text += " (0 bis " + std::to_string(kMaxManualTempMinutes) + " Minuten)";
  return text;
}

std::string EngineAddressOf(const std::string& centralField, const std::string& testField, bool testShown,
                            bool engineOnThisPc, const std::string& ownAddress) {
  // The two fields are compared exactly as typed, so a difference in blanks alone is enough for
  // the test field to win.
  if (testShown && testField != centralField) return testField;
  const std::string own = model::TrimBlanks(ownAddress);
  if (!engineOnThisPc || model::TrimBlanks(centralField).empty() || model::TrimBlanks(centralField) == own)
    return centralField;
  return own.empty() ? "127.0.0.1" : own;
}

std::optional<int> ParseInteger(const std::string& text) {
  const std::string t = model::TrimBlanks(text);
  int value = 0;
  const char* end = t.data() + t.size();
  // std::from_chars does not accept a leading plus sign, so it is stepped over.
  const char* from = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
  auto [ptr, ec] = std::from_chars(from, end, value);
  // Requiring the parse to reach the end refuses "12a"; a number too large for int fails through
  // ec.
  if (t.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<double> ParseDecimal(const std::string& text) {
  std::string t = model::TrimBlanks(text);
  // std::from_chars knows only the point. "1.234,5" turns into "1.234.5" and is refused, so
  // thousands separators are not accepted.
  for (char& c : t)
    if (c == ',') c = '.';
  double value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // std::from_chars also reads "inf" and "nan", which the finite check keeps out.
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

// Rounds to one decimal, then swaps the point, so the result can be read back by ParseDecimal.
std::string FormatOneDecimal(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", value);
  std::string s = buffer;
  for (char& c : s)
    if (c == '.') c = ',';
  return s;
}

}  // namespace hardware

/*
 * Holds the value rules behind the sensor dialogs: range rows read from a statement list and
 * sorted by number, units per value type, and conversions between shown and stored addresses and
 * constants. The functions share no state and work only on their arguments, so they can be called
 * in any order.
 */
#include "configurator/hardware/core/AnalogSensorRanges.h"

#include <cmath>

#include "configurator/model/Fields.h"
#include "configurator/model/TextHelpers.h"
#include "format/StatementMarks.h"

namespace hardware {

std::vector<ValueRange> ReadValueRanges(const std::vector<std::string>& anwList) {
  std::vector<ValueRange> out;
  for (const std::string& line : anwList) {
    // The length test comes first because the marks at positions 2 to 4 are read without further
    // checks.
    if (line.size() < 5 || line[2] != format::AnwSectionMark || line[3] != 'S' || line[4] != 'A') continue;
    out.push_back(
        {model::GetKeyValue("VW:", line).substr(0, 8), model::GetKeyValue("BW:", line).substr(0, 8)});
  }
  return out;
}

void SortValueRanges(std::vector<ValueRange>& ranges) {
  // One pass moves a low value down by one place, so as many passes as rows are enough. Equal
  // values never swap and keep their order.
  for (std::size_t pass = 0; pass <= ranges.size(); ++pass)
    for (std::size_t i = 1; i < ranges.size(); ++i) {
      const auto a = model::ParseFloatLocale(ranges[i - 1].from), b = model::ParseFloatLocale(ranges[i].from);
      if (a && b && *b < *a) std::swap(ranges[i - 1], ranges[i]);
    }
}

std::string ValueUnit(const std::string& t, bool fhz) {
  // The literal is split because "C" is a hex digit and would otherwise be read as part of the
  // escape.
  if (t == "TEMPERATURE")
    return "\xB0"
           "C";
  if (t == "HUMIDITY") return "%";
  if (t == "RAIN_COUNTER") return "l/m2";
  if (t == "WIND_SPEED") return "km/h";
  if (!fhz) {
    if (t == "SUNSHINEDURATION") return "Stunden";
    if (t == "VOLTAGE") return "V";
    return {};
  }
  if (t == "ENKWH") return "kWh";
  if (t == "ENGAS" || t == "WATCBM") return "cbm";
  return {};
}

bool IsWeatherModule(int id) {
  return id >= 2901 && id <= 2950;
}

// Box text "3" gives "WS73" for 2910, "WS13" for 2920 and "WS3" for 2925.
std::string WeatherAddress(int id, const std::string& boxText) {
  std::string n = model::TrimBlanks(boxText);
  if (n.empty()) n = "1";
  const char* prefix = id == 2910 ? "7" : (id == 2920 || id == 2930) ? "1" : "";
  return "WS" + std::string(prefix) + n;
}

bool IsHmsHexModule(int id) {
  return id >= 2700 && id <= 2719;
}

std::string ShownFhzAddress(int id, const std::string& stored) {
  if (!IsHmsHexModule(id)) return stored;
  // A stored "1F" is shown as "31"; StoredFhzAddress turns it back.
  return std::to_string(static_cast<std::uint32_t>(model::BaseStrToInt(stored, 16)));
}

std::string StoredFhzAddress(int id, const std::string& typed, const std::string& stored) {
  if (!IsHmsHexModule(id)) return typed;
  const auto n = model::ParseInt(typed);
  if (!n || *n < 0) return stored;
  return model::IntToBaseStr(static_cast<std::uint32_t>(*n), 16);
}

std::string PaddedEsAddress(int id, const std::string& typed) {
  if (id >= 2750 && id <= 2769 && typed.size() == 1) return "0" + typed;
  return typed;
}

bool AllValOnOK(int id, int counterConstant, double& allVal) {
  if (id == 2755)
    allVal = 1000;
  else if (id == 2765)
    allVal = counterConstant;
  else if (id == 2761 || id == 2766)
    allVal = 100;
  else
    return false;
  // allVal is written only when the result is true; for other ids it keeps the caller's value.
  return true;
}

int CounterConstant(double allVal) {
  return allVal == 0 ? 75 : static_cast<int>(std::lround(allVal));
}

void StoreRainMillilitres(model::TDevice& dev, int millilitres) {
  // Only an empty IData is resized, so entry 0 exists before it is written and further entries
  // stay.
  if (dev.IData.empty()) dev.IData.resize(1);
  dev.IDataCount = 1;
  dev.IData[0] = millilitres;
}

}  // namespace hardware
